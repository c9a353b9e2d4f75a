#pragma once
// The matches this device has paid for and not yet settled, as the network client sees them: on
// each connection it asks the service how each ended, and hands the answer back here.
#include <string>
#include <vector>

#include "platform/net/protocol/Messages.hpp"

namespace platform {

class OpenMatches {
 public:
  virtual ~OpenMatches() = default;
  // The seat tokens of the matches still to settle.
  virtual std::vector<std::string> Unsettled() = 0;
  // The service's answer for one of them (Pending: it is asked again later).
  virtual void Settle(const std::string& seatToken, SettleResult result) = 0;
};

}  // namespace platform

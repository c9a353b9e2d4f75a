#pragma once
// Every player is a socket: the service raises its own descriptor limit to what its room cap needs.
#include <cstddef>
#include <string>

#include "server/ServiceLimits.hpp"

namespace server {

class FileLimit {
 public:
  // Descriptors for a full service: two players in every room, plus the listener, Redis and logs.
  static std::size_t Needed(const ServiceLimits& limits);
  // Raises the soft limit towards `needed` (never past the hard limit, never lowering it).
  // Returns a warning when the system allows fewer than `needed`; empty when all is well.
  static std::string Raise(std::size_t needed);
  // The soft limit in force now; 0 when it cannot be read.
  static std::size_t Current();
  // How many full rooms `descriptors` leave room for.
  static std::size_t RoomsAllowed(std::size_t descriptors, const ServiceLimits& limits);
};

}  // namespace server

#pragma once
// A fleet's shared record of how each seat's match ended, in Redis, so any node can settle a seat
// whatever node held its match. One key a seat (breakshot:outcome:DIGEST, the digest of its token
// as the node's file keeps it), written once with SET NX and kept a day. While a match runs, its
// node lists the match's keys (breakshot:running:NODE); when a node's lease lapses, the
// directory's sweep records void for every key it still lists, so a match lost with its node
// returns both fees.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/records/OutcomeFile.hpp"
#include "server/RedisLink.hpp"

namespace server {

class RedisOutcomes {
 public:
  static constexpr int kKeepSeconds = 24 * 3600;

  RedisOutcomes(RedisLink& link, std::string nodeId);

  static std::string Key(const std::string& seatToken);

  // A match begins here: its seats are listed under this node until it is recorded.
  void Listed(std::span<const std::string> seatTokens);
  // Writes each seat not yet recorded and takes the match off this node's list.
  void Record(std::span<const platform::SeatOutcome> seats, std::function<void(bool written)> done = {});
  // How the seat's match ended: as recorded; pending while a live node lists it; void when the
  // node that listed it is gone (recorded so, once) or nothing names it (past its day). No
  // answer when Redis did not answer.
  using Answered = std::function<void(std::optional<platform::SettleResult>)>;
  void Answer(const std::string& seatToken, Answered done);

 private:
  RedisLink& link;
  const std::string nodeId;
};

}  // namespace server

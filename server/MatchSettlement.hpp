#pragma once
// The service's half of settling a match: every outcome is recorded, seat by seat, before its
// ruling goes out, so a device that was away when its match ended can ask later how it ended
// (with its seat's token) and be paid, charged or given its fee back. Records keep a day; a seat
// no running match holds and no record names was lost with a service that stopped, or is past
// its day: it reads as void. A node of a fleet also records in Redis (RedisOutcomes), where
// every node answers from, so a seat whose node died is settled by another.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/net/protocol/Messages.hpp"
#include "platform/records/OutcomeFile.hpp"
#include "server/RedisOutcomes.hpp"

namespace server {

class MatchSettlement {
 public:
  // Records in memory until told of a file.
  explicit MatchSettlement(platform::Log& log);
  // Records go to this file from now on (the service's setting; empty: memory). False (the
  // records stay where they were) when it cannot be opened.
  bool RecordIn(const std::filesystem::path& file);
  // Records in Redis too, and answers from there (it must outlive this settlement's use).
  void ShareThrough(RedisOutcomes& outcomes) { shared = &outcomes; }
  // A match has begun with these seats (a fleet lists them, to void them should the node die).
  void Began(std::span<const std::string> seatTokens);
  void Record(std::span<const platform::SeatOutcome> seats);
  // How the match of a seat no running match here holds ended. Alone, from this service's
  // records (void when it has none); in a fleet, from Redis, else pending while Redis is away
  // and this node has no record: the match may run, or have been recorded, elsewhere.
  void Answer(const std::string& seatToken, std::function<void(platform::SettleResult)> done);
  std::uint64_t Recorded() const { return recorded; }
  std::uint64_t Unrecorded() const { return unrecorded; }

 private:
  static double WallSeconds();

  platform::Log& log;
  std::unique_ptr<platform::OutcomeFile> file;
  RedisOutcomes* shared = nullptr;
  std::uint64_t recorded = 0;
  std::uint64_t unrecorded = 0;
};

}  // namespace server

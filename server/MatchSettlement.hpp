#pragma once
// The service's half of settling a match: every outcome is recorded, seat by seat, before its
// ruling goes out, so a device that was away when its match ended can ask later how it ended
// (with its seat's token) and be paid, charged or given its fee back. Records keep a day; a seat
// no running match holds and no record names was lost with a service that stopped, or is past
// its day: it reads as void.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/net/protocol/Messages.hpp"
#include "platform/records/OutcomeFile.hpp"

namespace server {

class MatchSettlement {
 public:
  // Records in memory until told of a file.
  explicit MatchSettlement(platform::Log& log);
  // Records go to this file from now on (the service's setting; empty: memory). False (the
  // records stay where they were) when it cannot be opened.
  bool RecordIn(const std::filesystem::path& file);
  void Record(std::span<const platform::SeatOutcome> seats);
  // How the match of a seat no running match holds ended.
  platform::SettleResult Settled(const std::string& seatToken);
  // Whether this service holds a record of the seat within its day.
  bool Knows(const std::string& seatToken);
  std::uint64_t Recorded() const { return recorded; }
  std::uint64_t Unrecorded() const { return unrecorded; }

 private:
  static double WallSeconds();

  platform::Log& log;
  std::unique_ptr<platform::OutcomeFile> file;
  std::uint64_t recorded = 0;
  std::uint64_t unrecorded = 0;
};

}  // namespace server

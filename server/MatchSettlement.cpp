#include "server/MatchSettlement.hpp"

#include <chrono>

namespace server {

MatchSettlement::MatchSettlement(platform::Log& log)
    : log(log), file(std::make_unique<platform::OutcomeFile>(std::filesystem::path(), log)) {}

bool MatchSettlement::RecordIn(const std::filesystem::path& path) {
  auto opened = std::make_unique<platform::OutcomeFile>(path, log);
  if (!opened->Usable()) return false;
  file = std::move(opened);
  log.Info("outcomes are recorded in " + (path.empty() ? std::string("memory") : path.string()));
  return true;
}

double MatchSettlement::WallSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A record that cannot be written is logged by the file; the ruling still goes out, and a device
// that was away then reads the match as void.
void MatchSettlement::Record(std::span<const platform::SeatOutcome> seats) {
  if (file->Record(seats, WallSeconds())) {
    ++recorded;
  } else {
    ++unrecorded;
  }
}

bool MatchSettlement::Knows(const std::string& seatToken) { return file->Find(seatToken, WallSeconds()).has_value(); }

platform::SettleResult MatchSettlement::Settled(const std::string& seatToken) {
  return file->Find(seatToken, WallSeconds()).value_or(platform::SettleResult::Void);
}

}  // namespace server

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
void MatchSettlement::Began(std::span<const std::string> seatTokens) {
  if (shared) shared->Listed(seatTokens);
}

// In a fleet the Redis record is sent before the ruling, beside the file's, which is written
// before the ruling goes out.
void MatchSettlement::Record(std::span<const platform::SeatOutcome> seats) {
  if (shared) shared->Record(seats);
  if (file->Record(seats, WallSeconds())) {
    ++recorded;
  } else {
    ++unrecorded;
  }
}

void MatchSettlement::Answer(const std::string& seatToken, std::function<void(platform::SettleResult)> done) {
  const std::optional<platform::SettleResult> here = file->Find(seatToken, WallSeconds());
  if (!shared) return done(here.value_or(platform::SettleResult::Void));
  shared->Answer(seatToken, [here, done = std::move(done)](std::optional<platform::SettleResult> fleet) {
    done(fleet.value_or(here.value_or(platform::SettleResult::Pending)));
  });
}

}  // namespace server

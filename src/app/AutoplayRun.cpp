/*
 * Sets up and drives matches of the bot against the computer. Prepare fills an empty store and
 * installs autoplay; RunHeadless then steps the device frame by frame while the session gathers a
 * report for each match. The callback it hangs on the session prints the match lines, and the loop
 * watches the number of reports to know when to stop.
 */
#include "app/AutoplayRun.hpp"

#include <ctime>

#include "app/TurnShots.hpp"
#include "economy/SavedData.hpp"
#include "offline/Autoplay.hpp"
#include "offline/AutoplaySession.hpp"
#include "platform/App.hpp"

namespace app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }
}  // namespace

bool AutoplayRun::UsesMemoryStore(const Options& options) {
  // All three conditions are needed: a named profile or an open window makes the answer false.
  return options.autoplay && options.headless && options.profileDir.empty();
}

void AutoplayRun::Prepare(platform::App& device) {
  platform::KeyValueStore& store = device.Store();
  // An empty name marks a fresh store. A store with a name keeps its coins, so a second run on it
  // goes on from the balance the first one left.
  if (economy::SavedData::GetUsername(store).empty()) {
    economy::SavedData::SaveUsername(store, kPlayerName);
    economy::SavedData::SaveCoins(store, kStartingCoins);
  }
  offline::Autoplay::Install(device);
}

int AutoplayRun::RunHeadless(platform::App& device, const Options& options, std::FILE* out) {
  offline::AutoplaySession& session = device.Context().Get<offline::AutoplaySession>();
  const std::size_t wanted = static_cast<std::size_t>(options.matches > 0 ? options.matches : 1);
  std::int64_t shots = 0;
  session.onMatchEnd = [&](const offline::MatchReport& report) {
    shots += report.shots;
    // A stalled match is printed with no winner, whatever humanWon says.
    const bool stalled = report.end == match::MatchEnd::Stalled;
    std::fprintf(out, "match=%zu winner=%s end=%s shots=%d balance=%d frames=%llu", session.reports.size(),
                 stalled ? "none" : (report.humanWon ? "player" : "computer"), match::Name(report.end), report.shots,
                 report.balance, static_cast<unsigned long long>(report.frames));
    for (std::size_t seat = 0; seat < report.seats.size(); ++seat) {
      const offline::SeatRecord& r = report.seats[seat];
      std::fprintf(out, " %s=%d/%d/%d/%d/%d", seat == 0 ? "player_play" : "computer_play", r.shots, r.attempts,
                   r.attemptsPotted, r.visits, r.ballsPotted);
    }
    std::fprintf(out, " break_and_run=%d break=%d/%d break_black=%d break_scratch=%d\n", report.breakAndRun ? 1 : 0,
                 report.breakPotted, report.breakCushions, report.breakBlack ? 1 : 0, report.breakScratch ? 1 : 0);
    // A line per match as it ends, even into a file: a run that is stopped keeps what it played.
    std::fflush(out);
  };
  const double startCpu = CpuSeconds();
  // 3600 s at 1/60 s a frame is 216,000 frames, counted anew after each match and not over the
  // whole run.
  const auto limit = static_cast<std::uint64_t>(kMatchLimitSeconds / kFrameSeconds);
  std::uint64_t framesSinceLastEnd = 0;
  std::size_t seen = 0;
  TurnShots turnShots(options.turnShots, out);
  while (session.reports.size() < wanted && !device.QuitRequested() && framesSinceLastEnd < limit) {
    device.Step(kFrameSeconds);
    turnShots.AfterFrame(device);
    ++framesSinceLastEnd;
    if (session.reports.size() != seen) {
      seen = session.reports.size();
      framesSinceLastEnd = 0;
    }
  }
  if (framesSinceLastEnd >= limit)
    std::fprintf(out, "match=%zu did not end within %.0f s\n", seen + 1, kMatchLimitSeconds);
  std::fprintf(out, "matches=%zu finished=%zu shots=%lld cpu_s=%.3f\n", wanted, session.reports.size(),
               static_cast<long long>(shots), CpuSeconds() - startCpu);
  // A quit or a hung match that leaves the count short makes the exit status 1.
  return session.reports.size() == wanted ? 0 : 1;
}

}  // namespace app

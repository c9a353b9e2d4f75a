/*
 * Plays online matches with the bot in this device's seat and reports on them. Prepare fills an
 * empty store, installs the bot, stores its settings in the session and connects. RunHeadless then
 * steps the device at a pace tied to the real clock, since the other side of the connection does
 * not follow this device's virtual time. After the last match it leaves the room, gives the ledger
 * time to settle open matches, and prints a summary.
 */
#include "app/OnlineAutoplayRun.hpp"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include "app/OnlineAutoplay.hpp"
#include "app/OnlineSession.hpp"
#include "economy/SavedData.hpp"
#include "flow/SceneNames.hpp"
#include "front/NetworkManager.hpp"
#include "online/MatchLedger.hpp"
#include "platform/App.hpp"
#include "platform/net/NetworkClient.hpp"

namespace app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kFallBackScene = flow::SceneNames::kAI;
constexpr const char* kMatchScene = flow::SceneNames::kGame;
// At 1/60 s a frame this is 10 s of virtual time.
constexpr std::uint64_t kLeaveFrames = 600;

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void PrintReport(std::FILE* out, std::size_t number, const OnlineReport& report) {
  if (report.connectionLost) {
    std::fprintf(out, "match=%zu lost the connection balance=%d\n", number, report.balance);
    return;
  }
  std::fprintf(out, "match=%zu winner=%s%s end=%s shots=%d balance=%d refused=%d frames=%llu\n", number,
               report.winner.c_str(), report.byDeparture ? " by=departure" : "", match::Name(report.end), report.shots,
               report.balance, report.refused, static_cast<unsigned long long>(report.frames));
  std::fflush(out);
}
}  // namespace

void OnlineAutoplayRun::Prepare(platform::App& device, const Options& options) {
  platform::KeyValueStore& store = device.Store();
  if (economy::SavedData::GetUsername(store).empty()) {
    // The process id keeps the names apart when several fresh bots run at once on one machine.
    economy::SavedData::SaveUsername(store, std::string(kPlayerName) + "-" + std::to_string(::getpid()));
    economy::SavedData::SaveCoins(store, kStartingCoins);
  }
  OnlineAutoplay::Install(device, options.table);
  OnlineSession& session = device.Context().Get<OnlineSession>();
  session.level = options.autoplayLevel;
  session.seed = options.seed.value_or(1);
  session.fallBack = options.fallBack;
  // Connecting comes last, when the session already holds the table, level, seed and fall-back
  // choice.
  front::NetworkManager::Connect(device);
}

int OnlineAutoplayRun::RunHeadless(platform::App& device, const Options& options, std::FILE* out) {
  OnlineSession& session = device.Context().Get<OnlineSession>();
  // An unset count is 0 and becomes one match.
  const std::size_t wanted = static_cast<std::size_t>(options.matches > 0 ? options.matches : 1);
  std::int64_t shots = 0;
  std::size_t won = 0;
  std::size_t departures = 0;
  session.onMatchEnd = [&](const OnlineReport& report) {
    shots += report.shots;
    won += report.won ? 1 : 0;
    departures += report.byDeparture ? 1 : 0;
    PrintReport(out, session.reports.size(), report);
  };
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const double startCpu = CpuSeconds();
  // Counts frames since the last report, so each match gets the full limit; 3600 s, for instance,
  // would be 216,000 frames.
  const auto limit = static_cast<std::uint64_t>(kMatchLimitSeconds / kFrameSeconds);
  std::uint64_t framesSinceLastEnd = 0;
  std::uint64_t frames = 0;
  std::size_t seen = 0;
  bool fellBack = false;
  while (session.reports.size() < wanted && !device.QuitRequested() && framesSinceLastEnd < limit && !fellBack) {
    device.Step(kFrameSeconds);
    ++frames;
    ++framesSinceLastEnd;
    if (session.reports.size() != seen) {
      seen = session.reports.size();
      framesSinceLastEnd = 0;
    }
    // Reaching the computer's scene means that no opponent came, and the loop ends, as matches
    // there are not the online ones asked for.
    fellBack = device.Scenes().CurrentName() == kFallBackScene;
    // Each deadline is reckoned from the start and not from the last frame, so small oversleeps do
    // not add up and a slow frame is made good by the next ones. Dividing by kSpeedUp shortens the
    // real time per frame.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                              static_cast<double>(frames) * kFrameSeconds / kSpeedUp)));
  }
  // Back to the table choice as a player would, rather than vanish from the room; then the
  // matches this device did not see end are asked about until each is settled.
  session.playing = false;
  // Stops as soon as the match scene is gone. The bound keeps a scene that never changes from
  // holding up the summary, and these frames run without sleeping.
  for (std::uint64_t i = 0; i < kLeaveFrames && device.Scenes().CurrentName() == kMatchScene; ++i) {
    device.Step(kFrameSeconds);
  }
  online::MatchLedger& ledger = online::MatchLedger::Of(device);
  const auto settleFrames = static_cast<std::uint64_t>(kSettleSeconds / kFrameSeconds);
  const Clock::time_point settling = Clock::now();
  // Ends at once when nothing is open; otherwise it steps on, paced by a new starting time, until
  // the ledger is empty or kSettleSeconds of virtual time have passed.
  for (std::uint64_t i = 0; i < settleFrames && !ledger.Unsettled().empty(); ++i) {
    device.Step(kFrameSeconds);
    std::this_thread::sleep_until(settling + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                                 static_cast<double>(i) * kFrameSeconds / kSpeedUp)));
  }
  if (fellBack) std::fprintf(out, "match=%zu no opponent came: the game fell back to the computer\n", seen + 1);
  if (framesSinceLastEnd >= limit)
    std::fprintf(out, "match=%zu did not end within %.0f s\n", seen + 1, kMatchLimitSeconds);
  std::fprintf(out, "matches=%zu finished=%zu won=%zu departures=%zu shots=%lld cpu_s=%.3f unsettled=%zu balance=%d\n",
               wanted, session.reports.size(), won, departures, static_cast<long long>(shots), CpuSeconds() - startCpu,
               ledger.Unsettled().size(), economy::SavedData::GetCoins(device.Store()));
  // Success needs both the full number of reports and an empty ledger, so a run that played every
  // match still returns 1 while one is unsettled.
  return session.reports.size() == wanted && ledger.Unsettled().empty() ? 0 : 1;
}

}  // namespace app

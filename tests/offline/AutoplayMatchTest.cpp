// Whole matches against the computer played by the autoplay bot through the pointer, on the
// virtual clock: every match ends, the prize is paid to the right side, and the run goes back
// to the table choice.
#include <gtest/gtest.h>

#include "economy/SavedData.hpp"
#include "offline/Autoplay.hpp"
#include "offline/AutoplaySession.hpp"
#include "offline/AutoplayTablePicker.hpp"
#include "offline/GameManagerAI.hpp"
#include "platform/App.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace {

// Virtual seconds allowed for each expected report, so that a match that never ends fails an
// assertion instead of looping forever.
constexpr double kMatchLimitSeconds = 1800.0;

// An app with a named player, 1000 coins and the bot installed. The scenes are registered here
// because the tests start one by name straight afterwards.
struct Device {
  explicit Device(std::uint64_t seed)
      : app([seed] {
          // The seed has to be in the config before the app is constructed, hence a lambda inside
          // the initialiser.
          platform::AppConfig config = testing_support::QuietConfig();
          config.seed = seed;
          return config;
        }()) {
    scenes::SceneCatalog::Register(app.Scenes().Table());
    economy::SavedData::SaveUsername(app.Store(), "Bot");
    economy::SavedData::SaveCoins(app.Store(), 1000);
    offline::Autoplay::Install(app);
  }
  offline::AutoplaySession& Session() { return app.Context().Get<offline::AutoplaySession>(); }
  // Returns on reaching the wanted number of reports or on running out of time, so callers check
  // the count before they read a report.
  void PlayUntil(std::size_t reports) {
    for (double t = 0.0; t < kMatchLimitSeconds * static_cast<double>(reports) && Session().reports.size() < reports;
         t += testing_support::kFrame) {
      app.Step(testing_support::kFrame);
    }
  }
  platform::App app;
};

TEST(AutoplayMatch, AFixedSeedMatchIsPlayedToTheEndAndPaysTheWinner) {
  Device device(42);
  // Set before the scene starts, because the fee is taken at the opening: 1000 - 500 leaves 500,
  // and a win adds 2 * 500 to make 1500.
  offline::GameManagerAI::wageAI(device.app) = 500;
  device.app.StartScene("AI");
  device.PlayUntil(1);
  ASSERT_EQ(device.Session().reports.size(), 1u);
  const offline::MatchReport& report = device.Session().reports.front();
  EXPECT_GE(report.shots, 2);
  EXPECT_EQ(report.balance, report.humanWon ? 1500 : 500);
  EXPECT_EQ(economy::SavedData::GetCoins(device.app.Store()), report.balance);
  testing_support::RunFor(device.app, 3.5);
  EXPECT_EQ(device.app.Scenes().CurrentName(), "AI Lobby");
}

// A match that ran out of time comes back with shots = -1, which no finished match can have.
offline::MatchReport PlayOne(std::uint64_t seed) {
  Device device(seed);
  device.app.StartScene("AI");
  device.PlayUntil(1);
  return device.Session().reports.empty() ? offline::MatchReport{.shots = -1} : device.Session().reports.front();
}

TEST(AutoplayMatch, TheSameSeedPlaysTheSameMatch) {
  const offline::MatchReport first = PlayOne(7);
  const offline::MatchReport second = PlayOne(7);
  // Without this check two runs that both timed out would compare as equal.
  ASSERT_GT(first.shots, 0);
  EXPECT_EQ(first.shots, second.shots);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.humanWon, second.humanWon);
}

TEST(AutoplayMatch, FromTheTableChoiceTheBotPicksATableAndPlaysOnAcrossMatches) {
  Device device(3);
  device.app.StartScene("AI Lobby");
  device.PlayUntil(2);
  ASSERT_EQ(device.Session().reports.size(), 2u);
  // The first match is on the 100 table, the second on the 500 table when it can be afforded.
  const offline::MatchReport& one = device.Session().reports[0];
  // 1000 - 100 = 900 after the fee, and a win pays 200 back on top.
  EXPECT_EQ(one.balance, one.humanWon ? 1100 : 900);
  const offline::MatchReport& two = device.Session().reports[1];
  // The fee follows from the balance the first match left. With 900 left and a fee of 500, the
  // second match ends on 400 or 1400.
  const std::int32_t fee = offline::AutoplayTablePicker::ChooseTable(one.balance, 1)->fee;
  EXPECT_EQ(two.balance, one.balance - fee + (two.humanWon ? 2 * fee : 0));
}

}  // namespace

// Matches played on while the disk is full: each result is held, the balance goes on moving, and
// every coin reaches the file once the disk has room again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "economy/SavedData.hpp"
#include "offline/Autoplay.hpp"
#include "offline/AutoplaySession.hpp"
#include "platform/App.hpp"
#include "platform/store/SqliteStore.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/FaultyVfs.hpp"
#include "support/TestDevice.hpp"

namespace {

namespace fs = std::filesystem;
constexpr double kMatchLimitSeconds = 1800.0;

TEST(DiskFullMatchTest, ResultsWonOnAFullDiskAreAllWrittenOnceThereIsRoom) {
  const fs::path profile = fs::temp_directory_path() / ("breakshot-disk-full-" + std::to_string(::getpid()));
  fs::remove_all(profile);
  testing_support::FaultyVfs vfs;
  platform::AppConfig config = testing_support::QuietConfig();
  config.memoryStore = false;
  config.profileDir = profile.string();
  config.storeSettings = {
      .busyTimeoutMs = 20, .retryInterval = std::chrono::milliseconds(0), .vfs = testing_support::FaultyVfs::kName};
  std::int32_t lastBalance = 0;
  {
    platform::App app{config};
    scenes::SceneCatalog::Register(app.Scenes().Table());
    economy::SavedData::SaveUsername(app.Store(), "Bot");
    economy::SavedData::SaveCoins(app.Store(), 1000);
    offline::Autoplay::Install(app);
    offline::AutoplaySession& session = app.Context().Get<offline::AutoplaySession>();
    session.onMatchEnd = [&](const offline::MatchReport&) {
      if (session.reports.size() == 1) vfs.SetFault(testing_support::FaultyVfs::Fault::DiskFull);
    };
    app.StartScene("AI Lobby");
    for (double t = 0.0; t < 3 * kMatchLimitSeconds && session.reports.size() < 3; t += testing_support::kFrame) {
      app.Step(testing_support::kFrame);
    }
    ASSERT_EQ(session.reports.size(), 3u);
    lastBalance = session.reports.back().balance;
    EXPECT_NE(lastBalance, session.reports.front().balance) << "two matches on a full disk moved the balance";
    EXPECT_TRUE(app.Store().SaveFailing());
    EXPECT_EQ(economy::SavedData::GetCoins(app.Store()), lastBalance);
    vfs.SetFault(testing_support::FaultyVfs::Fault::None);
    // The store's next use, whatever the screen is showing, writes everything it holds.
    EXPECT_EQ(economy::SavedData::GetCoins(app.Store()), lastBalance);
    EXPECT_FALSE(app.Store().SaveFailing());
  }
  platform::Log log;
  log.SetEcho(false);
  platform::SqliteStore reopened(profile / "store.sqlite", log);
  EXPECT_EQ(reopened.GetInt(economy::SavedData::COINS_KEY), lastBalance);
  fs::remove_all(profile);
}

}  // namespace

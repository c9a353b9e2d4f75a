// A match played on while the disk is full: the fee and the prize are held, the balance goes on
// moving, and every coin reaches the file once the disk has room again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "economy/SavedData.hpp"
#include "offline/Autoplay.hpp"
#include "offline/AutoplaySession.hpp"
#include "offline/GameManagerAI.hpp"
#include "platform/App.hpp"
#include "platform/store/SqliteStore.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/FaultyVfs.hpp"
#include "support/TestDevice.hpp"

namespace {

namespace fs = std::filesystem;
constexpr double kMatchLimitSeconds = 1800.0;

TEST(DiskFullMatchTest, AMatchPlayedOnAFullDiskIsAllWrittenOnceThereIsRoom) {
  const fs::path profile = fs::temp_directory_path() / ("breakshot-disk-full-" + std::to_string(::getpid()));
  fs::remove_all(profile);
  testing_support::FaultyVfs vfs;
  platform::AppConfig config = testing_support::QuietConfig();
  config.seed = 42;
  config.memoryStore = false;
  config.profileDir = profile.string();
  // The writer tries again only when the test asks (WaitForWrites), never on the machine's clock.
  config.storeSettings = {
      .busyTimeoutMs = 20, .retryInterval = std::chrono::hours(1), .vfs = testing_support::FaultyVfs::kName};
  std::int32_t balance = 0;
  {
    platform::App app{config};
    scenes::SceneCatalog::Register(app.Scenes().Table());
    economy::SavedData::SaveUsername(app.Store(), "Bot");
    economy::SavedData::SaveCoins(app.Store(), 1000);
    offline::Autoplay::Install(app);
    offline::GameManagerAI::wageAI(app) = 500;
    offline::AutoplaySession& session = app.Context().Get<offline::AutoplaySession>();
    vfs.SetFault(testing_support::FaultyVfs::Fault::DiskFull);
    app.StartScene("AI");
    for (double t = 0.0; t < kMatchLimitSeconds && session.reports.empty(); t += testing_support::kFrame) {
      app.Step(testing_support::kFrame);
    }
    ASSERT_EQ(session.reports.size(), 1u);
    balance = session.reports.front().balance;
    EXPECT_EQ(balance, session.reports.front().humanWon ? 1500 : 500) << "the fee and the prize both counted";
    app.Store().WaitForWrites();
    EXPECT_TRUE(app.Store().SaveFailing());
    EXPECT_EQ(economy::SavedData::GetCoins(app.Store()), balance);
    vfs.SetFault(testing_support::FaultyVfs::Fault::None);
    // The writer's next try, once there is room, writes what was held.
    app.Store().WaitForWrites();
    testing_support::RunFor(app, 3.5);
    EXPECT_EQ(app.Scenes().CurrentName(), "AI Lobby");
    EXPECT_FALSE(app.Store().SaveFailing());
  }
  {
    platform::Log log;
    log.SetEcho(false);
    platform::SqliteStore reopened(profile / "store.sqlite", log);
    EXPECT_EQ(reopened.GetInt(economy::SavedData::COINS_KEY), balance);
  }
  fs::remove_all(profile);
}

}  // namespace

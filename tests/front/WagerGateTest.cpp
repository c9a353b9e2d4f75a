// No match is played for coins while the store cannot keep the result: every wagered start (the
// offline and online tables, the online fall-back) refuses and says why, and admits again once
// the store writes. A disk full at start shows the true balance, read from the file as it stands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "FrontDevice.hpp"
#include "economy/SavedData.hpp"
#include "economy/WagerGate.hpp"
#include "match/MatchTags.hpp"
#include "offline/GameManagerAI.hpp"
#include "support/FaultyVfs.hpp"

namespace {

namespace fs = std::filesystem;
using economy::SavedData;
using economy::WagerGate;
using front_testing::FrontDevice;
using testing_support::FaultyVfs;

constexpr std::int32_t kBalance = 10000;

class WagerGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(profile);
    // The player's progress, saved while the disk still had room.
    FrontDevice earlier(Config());
    SavedData::SaveUsername(earlier.app.Store(), "Ann");
    SavedData::SaveCoins(earlier.app.Store(), kBalance);
  }
  void TearDown() override { fs::remove_all(profile); }

  platform::AppConfig Config() const {
    platform::AppConfig config = testing_support::QuietConfig();
    config.memoryStore = false;
    config.profileDir = profile.string();
    // The writer tries again only when the test asks (WaitForWrites), never on the machine's clock.
    config.storeSettings = {.busyTimeoutMs = 20, .retryInterval = std::chrono::hours(1), .vfs = FaultyVfs::kName};
    return config;
  }
  // The disk fills while the game runs: the next write fails.
  static void FillTheDiskUnder(FrontDevice& device) {
    vfs.SetFault(FaultyVfs::Fault::DiskFull);
    SavedData::SaveCoins(device.app.Store(), SavedData::GetCoins(device.app.Store()));
    device.app.Store().WaitForWrites();
  }
  static void FreeSpaceUnder(FrontDevice& device) {
    vfs.SetFault(FaultyVfs::Fault::None);
    device.app.Store().WaitForWrites();
  }

  static inline FaultyVfs vfs;
  fs::path profile = fs::temp_directory_path() / ("breakshot-wager-gate-" + std::to_string(::getpid()));
};

TEST_F(WagerGateTest, OfflineTablesRefuseWhileTheStoreCannotWrite) {
  FrontDevice device(Config());
  device.Start("AI Lobby");
  FillTheDiskUnder(device);
  const std::int32_t wageBefore = offline::GameManagerAI::wageAI(device.app);
  device.Press("Play100");
  EXPECT_EQ(device.Current(), "AI Lobby");
  EXPECT_EQ(device.ErrorText(), WagerGate::kCannotSave);
  EXPECT_EQ(offline::GameManagerAI::wageAI(device.app), wageBefore);
  FreeSpaceUnder(device);
  device.Press("Play100");
  EXPECT_EQ(device.Current(), "AI");
  EXPECT_EQ(SavedData::GetCoins(device.app.Store()), kBalance - 100);
}

TEST_F(WagerGateTest, ADiskFullAtStartShowsTheTrueBalanceAndRefusesTheTables) {
  vfs.SetFault(FaultyVfs::Fault::DiskFull);
  FrontDevice device(Config());
  device.Start("AI Lobby");
  EXPECT_EQ(SavedData::GetCoins(device.app.Store()), kBalance) << "read as the file stands, not a fresh start";
  EXPECT_EQ(device.TextOf("Coins"), std::to_string(kBalance));
  device.Press("Play500");
  EXPECT_EQ(device.Current(), "AI Lobby");
  EXPECT_EQ(device.ErrorText(), WagerGate::kCannotSave);
  FreeSpaceUnder(device);
  device.Press("Play500");
  EXPECT_EQ(device.Current(), "AI");
}

// The online tables in the client's offline mode, which joins lobbies and rooms locally.
TEST_F(WagerGateTest, OnlineTablesRefuseWhileTheStoreCannotWrite) {
  FrontDevice device(Config());
  device.app.Network().SetOfflineMode(true);
  device.Start("Lobby");
  FillTheDiskUnder(device);
  device.Press("Play1000");
  EXPECT_EQ(device.ErrorText(), WagerGate::kCannotSave);
  EXPECT_FALSE(device.Find("Loading Canvas")->ActiveSelf());
  EXPECT_FALSE(device.app.Network().InLobby());
  FreeSpaceUnder(device);
  device.Press("Play1000");
  EXPECT_TRUE(device.Find("Loading Canvas")->ActiveSelf());
}

// Alone in a room when the disk fills: the fall-back to the computer is a wager too.
TEST_F(WagerGateTest, TheFallBackToTheComputerWaitsInTheRoomWhileTheStoreCannotWrite) {
  FrontDevice device(Config());
  device.app.Network().SetOfflineMode(true);
  device.Start("Lobby");
  device.Press("Play100");
  testing_support::RunFor(device.app, 5.5);
  ASSERT_EQ(device.Current(), "Game");
  FillTheDiskUnder(device);
  testing_support::RunFor(device.app, 20.0);
  platform::GameObject* info = device.app.GetScene().FindWithTag(match::MatchTags::kInfoText);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetComponent<platform::Text>()->GetText(), WagerGate::kCannotSave);
  testing_support::RunFor(device.app, 6.0);
  EXPECT_EQ(device.Current(), "Game");
  EXPECT_EQ(SavedData::GetCoins(device.app.Store()), kBalance);
}

}  // namespace

// A write the disk refuses is never lost in silence: the menu says so, the balance shown is the
// one the player earned, and it reaches the file once the disk has room again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "economy/SaveWarning.hpp"
#include "economy/SavedData.hpp"
#include "platform/App.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/FaultyVfs.hpp"
#include "support/TestDevice.hpp"

namespace {

namespace fs = std::filesystem;

class SaveWarningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(profile);
    fs::create_directories(profile);
  }
  void TearDown() override { fs::remove_all(profile); }

  platform::AppConfig Config() const {
    platform::AppConfig config = testing_support::QuietConfig();
    config.memoryStore = false;
    config.profileDir = profile.string();
    // The writer tries again only when the test asks (WaitForWrites), never on the machine's clock.
    config.storeSettings = {
        .busyTimeoutMs = 20, .retryInterval = std::chrono::hours(1), .vfs = testing_support::FaultyVfs::kName};
    return config;
  }
  static std::string TextOf(platform::App& app, const std::string& name) {
    return app.GetScene().Find(name, true)->GetComponent<platform::Text>()->GetText();
  }

  fs::path profile = fs::temp_directory_path() / ("breakshot-save-warning-" + std::to_string(::getpid()));
  testing_support::FaultyVfs vfs;
};

TEST_F(SaveWarningTest, AFullDiskIsToldOnTheMenuAndTheCoinsWrittenOnceThereIsRoom) {
  {
    platform::App app{Config()};
    scenes::SceneCatalog::Register(app.Scenes().Table());
    economy::SavedData::SaveCoins(app.Store(), 15000);
    app.StartScene("Main");
    app.Step(testing_support::kFrame);
    EXPECT_EQ(TextOf(app, "SaveWarning"), "");

    vfs.SetFault(testing_support::FaultyVfs::Fault::DiskFull);
    economy::SavedData::SaveCoins(app.Store(), 15200);  // a match won while the disk is full
    app.Store().WaitForWrites();
    app.Step(testing_support::kFrame);
    EXPECT_EQ(TextOf(app, "SaveWarning"), economy::SaveWarning::kMessage);
    EXPECT_EQ(TextOf(app, "Coins"), "15200");

    vfs.SetFault(testing_support::FaultyVfs::Fault::None);
    app.Store().WaitForWrites();
    app.Step(testing_support::kFrame);
    EXPECT_EQ(TextOf(app, "SaveWarning"), "");
  }
  platform::App restarted{Config()};
  EXPECT_EQ(economy::SavedData::GetCoins(restarted.Store()), 15200);
}

}  // namespace

// Every scene name a component loads must be one the scene table builds: a missing scene would
// otherwise show only as a log line when a player reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoplayRun.hpp"
#include "app/OnlineAutoplay.hpp"
#include "app/OnlineAutoplayRun.hpp"
#include "economy/AvatarManager.hpp"
#include "economy/Bonus_Script.hpp"
#include "economy/CueShop.hpp"
#include "economy/Wheel.hpp"
#include "economy/WheelLoader.hpp"
#include "flow/SceneNames.hpp"
#include "front/AILoader.hpp"
#include "front/BackKey.hpp"
#include "front/NetworkManager.hpp"
#include "offline/Autoplay.hpp"
#include "offline/AutoplayTablePicker.hpp"
#include "offline/GameManagerAI.hpp"
#include "online/GameManager.hpp"
#include "online/PlayersOnline.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneTable.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace {

// One row ties a scene name to the component that loads it. A loader has a row for each of its
// scenes here, so ButtonScript appears three times; its name serves only to make a failure
// readable.
struct LoadedName {
  std::string loader;
  std::string scene;
};

// Who loads which scene.
const std::vector<LoadedName> kLoadedNames = {
    {"AvatarManager", economy::AvatarManager::kReturnScene},
    {"Bonus_Script", economy::Bonus_Script::kReturnScene},
    {"CueShop", economy::CueShop::kReturnScene},
    {"Wheel", economy::Wheel::kReturnScene},
    {"WheelLoader", economy::WheelLoader::kWheelScene},
    {"AILoader", front::AILoader::kMatchScene},
    {"BackKey", front::BackKey{}.sceneName},
    {"ButtonScript", flow::SceneNames::kGameExample},
    {"ButtonScript", flow::SceneNames::kMainScreen},
    {"ButtonScript", flow::SceneNames::kCueShop},
    {"NetworkManager", front::NetworkManager::kMenuScene},
    {"NetworkManager", front::NetworkManager::kLoginScene},
    {"NetworkManager", front::NetworkManager::kMatchScene},
    {"NetworkManager", front::NetworkManager::kLobbyScene},
    {"GameManager", online::GameManager::kLobbyScene},
    {"GameManager", online::GameManager::kMenuScene},
    {"PlayersOnline", online::PlayersOnline::kOfflineScene},
    {"OnlineAutoplay", app::OnlineAutoplay::kMenuScene},
    {"OnlineAutoplay", app::OnlineAutoplay::kLobbyScene},
    {"OnlineAutoplay", app::OnlineAutoplay::kMatchScene},
    {"OnlineAutoplayRun", app::OnlineAutoplayRun::kFirstScene},
    {"Autoplay", offline::Autoplay::kLobbyScene},
    {"Autoplay", offline::Autoplay::kMatchScene},
    {"AutoplayTablePicker", offline::AutoplayTablePicker::kMatchScene},
    {"GameManagerAI", offline::GameManagerAI::kLobbyScene},
    {"AutoplayRun", app::AutoplayRun::kFirstScene},
    {"Main (online tables)", flow::SceneNames::kLobby},
    {"Main (offline tables)", flow::SceneNames::kAILobby},
};

// Google Test builds a new fixture for each test, so both tests start from their own freshly
// filled table.
class SceneCatalogTest : public ::testing::Test {
 protected:
  // The table member is constructed before this body runs, even though it is declared below, so
  // registering into it here is sound.
  SceneCatalogTest() { scenes::SceneCatalog::Register(table); }
  platform::SceneTable table;
};

TEST_F(SceneCatalogTest, BuildsEverySceneAComponentLoads) {
  for (const LoadedName& loaded : kLoadedNames) {
    // EXPECT rather than ASSERT lets the loop go on after a miss, so one run reports every unknown
    // name. The loader is printed because several rows can share a scene.
    EXPECT_TRUE(table.IndexOf(loaded.scene).has_value()) << loaded.loader << " loads \"" << loaded.scene << "\"";
  }
  // Order in the table matters too: index 0 has to hold the scene that FirstScene names, so
  // registering another scene ahead of it fails here.
  EXPECT_EQ(table.NameAt(0), scenes::SceneCatalog::FirstScene());
}

// A back key is a scene value: every scene that has one must send it somewhere that exists.
TEST_F(SceneCatalogTest, EveryBackKeyOfEveryBuiltSceneLeadsToACataloguedScene) {
  // The app owns a second table. Names are read from the fixture's table and loaded through the
  // app's, which works because the same Register call fills both.
  platform::App app(testing_support::QuietConfig());
  scenes::SceneCatalog::Register(app.Scenes().Table());
  int backKeys = 0;
  for (std::size_t i = 0; i < table.Count(); ++i) {
    app.Scenes().LoadScene(table.NameAt(i));
    // One frame is run before the search, so the keys are read from the scene as it stands after
    // its first step.
    app.Step(testing_support::kFrame);
    for (const front::BackKey* key : app.GetScene().FindObjectsOfType<front::BackKey>(true)) {
      ++backKeys;
      // The name comes from the component inside the built scene, so a value the scene sets for
      // itself is checked here, whereas kLoadedNames covers only the default of a fresh BackKey.
      EXPECT_TRUE(table.IndexOf(key->sceneName).has_value()) << table.NameAt(i) << " goes back to " << key->sceneName;
    }
  }
  // With no key found the inner loop would check nothing and the test would still pass, so at
  // least one is required.
  EXPECT_GT(backKeys, 0);
}

}  // namespace

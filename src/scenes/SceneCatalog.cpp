#include "scenes/SceneCatalog.hpp"

#include "art/GameArt.hpp"
#include "flow/SceneNames.hpp"
#include "front/SoundSwitch.hpp"
#include "platform/core/Scene.hpp"
#include "scenes/AILobbyScene.hpp"
#include "scenes/AIScene.hpp"
#include "scenes/AvatarScene.hpp"
#include "scenes/BonusScene.hpp"
#include "scenes/ConsentScene.hpp"
#include "scenes/CueShopScene.hpp"
#include "scenes/ExampleScenes.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/LobbyScene.hpp"
#include "scenes/LoginScene.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/ShowcaseScene.hpp"
#include "scenes/WheelScene.hpp"

namespace scenes {

namespace {
// Every scene may draw and play the game's art, so it is on the device before any builder runs,
// with the player's sound switch as stored (a reset of the progress turns the sound back on).
platform::SceneTable::Builder WithArt(void (*build)(platform::Scene&)) {
  return [build](platform::Scene& scene) {
    art::GameArt::Install(scene.GetApp());
    front::SoundSwitch::Apply(scene.GetApp());
    build(scene);
  };
}
}  // namespace

void SceneCatalog::Register(platform::SceneTable& table) {
  // Build order: the consent scene comes first, and the one after it lets a new player in.
  table.Add(ConsentScene::kName, WithArt(&ConsentScene::Build));
  table.Add(LoginScene::kName, WithArt(&LoginScene::Build));
  table.Add(MainScene::kName, WithArt(&MainScene::Build));
  table.Add(LobbyScene::kName, WithArt(&LobbyScene::Build));
  table.Add(AILobbyScene::kName, WithArt(&AILobbyScene::Build));
  table.Add(AIScene::kName, WithArt(&AIScene::Build));
  table.Add(GameScene::kName, WithArt(&GameScene::Build));
  table.Add(WheelScene::kName, WithArt(&WheelScene::Build));
  table.Add(CueShopScene::kName, WithArt(&CueShopScene::Build));
  table.Add(BonusScene::kName, WithArt(&BonusScene::Build));
  table.Add(AvatarScene::kName, WithArt(&AvatarScene::Build));
  table.Add(ExampleScenes::kGameExample, WithArt(&ExampleScenes::BuildGameExample));
  table.Add(ExampleScenes::kMainScreen, WithArt(&ExampleScenes::BuildMainScreen));
  table.Add(flow::SceneNames::kShowcase, WithArt(&ShowcaseScene::Build));
}

std::string SceneCatalog::FirstScene() { return ConsentScene::kName; }

}  // namespace scenes

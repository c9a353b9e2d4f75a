#include "scenes/SceneCatalog.hpp"

#include "flow/SceneNames.hpp"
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

void SceneCatalog::Register(platform::SceneTable& table) {
  // Build order: the consent scene comes first, and the one after it lets a new player in.
  table.Add(ConsentScene::kName, ConsentScene::Build);
  table.Add(LoginScene::kName, LoginScene::Build);
  table.Add(MainScene::kName, MainScene::Build);
  table.Add(LobbyScene::kName, LobbyScene::Build);
  table.Add(AILobbyScene::kName, AILobbyScene::Build);
  table.Add(AIScene::kName, AIScene::Build);
  table.Add(GameScene::kName, GameScene::Build);
  table.Add(WheelScene::kName, WheelScene::Build);
  table.Add(CueShopScene::kName, CueShopScene::Build);
  table.Add(BonusScene::kName, BonusScene::Build);
  table.Add(AvatarScene::kName, AvatarScene::Build);
  table.Add(ExampleScenes::kGameExample, ExampleScenes::BuildGameExample);
  table.Add(ExampleScenes::kMainScreen, ExampleScenes::BuildMainScreen);
  table.Add(flow::SceneNames::kShowcase, ShowcaseScene::Build);
}

std::string SceneCatalog::FirstScene() { return ConsentScene::kName; }

}  // namespace scenes

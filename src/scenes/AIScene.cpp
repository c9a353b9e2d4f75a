#include "scenes/AIScene.hpp"

#include <string>

#include "match/MatchBoard.hpp"
#include "offline/BallAI.hpp"
#include "offline/BallUITextureAI.hpp"
#include "offline/BallsUIAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/HoleAI.hpp"
#include "offline/KindMenuAI.hpp"
#include "offline/LaunchButtonAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/PlayerPropertiesAI.hpp"
#include "offline/ShredderAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/App.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/TableDressing.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "scenes/FineAimPiece.hpp"
#include "scenes/MatchScreen.hpp"
#include "scenes/TablePiece.hpp"
#include "shot/CueSpinBackgroundController.hpp"
#include "shot/CueSpinShow.hpp"
#include "shot/SpinController.hpp"

namespace scenes {

using namespace platform;
using match::BallKind;

namespace {

void Table(GameObject& table, MatchParts& parts) {
  const ClothMaterials cloths = MatchScreen::DressTable(table, parts);
  auto& tableAI = table.AddComponent<offline::TableAI>();
  tableAI.blueTable = cloths.blue;
  tableAI.greenTable = cloths.green;
  tableAI.redTable = cloths.red;
}

void Pockets(Scene& scene, GameObject& canvas, const TableParts& table) {
  for (const CallButton& call : MatchScreen::CallButtons(scene, canvas, table)) {
    auto& pocket = call.mouth->AddComponent<offline::HoleAI>();
    pocket.id = call.id;
    pocket.chooseButton = RefTo(*call.button);
    call.button->onClick.AddListener(RefTo(pocket), &offline::HoleAI::Choose);
  }
}

void Ball(Scene& scene, MatchParts& parts, const TableBall& made) {
  MatchScreen::DressBall(scene, parts, made);
  auto& ballAI = made.object->AddComponent<offline::BallAI>();
  ballAI.ballColor = made.color;
  ballAI.ballKind = made.kind;
  ballAI.collisionSound = parts.clips.Get(ClipLibrary::kBallClick);
}

void Launcher(Scene& scene, MatchParts& parts, GameObject& whiteBall) {
  const LauncherParts made = MatchScreen::LauncherObjects(scene, parts, whiteBall);
  MatchScreen::SetUpLauncher(whiteBall.AddComponent<offline::WhiteBallLauncherAI>(), made, parts);
}

void Spin(Scene& scene, MatchParts& parts) {
  const SpinPadParts made = MatchScreen::SpinPad(scene, parts);
  made.backdrop->AddComponent<shot::CueSpinBackgroundController>();
  MatchScreen::WireSpin(made.big->AddComponent<shot::SpinController>(), made.button->AddComponent<shot::CueSpinShow>(),
                        made);
}

offline::PlayerPropertiesAI& Panel(Scene& scene, MatchParts& parts, GameObject& canvas, int seat) {
  const PanelParts made =
      MatchScreen::Panel(scene, parts, canvas, seat, seat == 1 ? BallKind::solid : BallKind::stripe);
  auto& rack = made.rack->AddComponent<offline::BallsUIAI>();
  rack.player = seat;
  for (const RackSlot& slot : made.slots) {
    auto& icon = slot.icon->GetObject().AddComponent<offline::BallUITextureAI>();
    icon.solid = slot.solid;
    icon.stripe = slot.stripe;
    icon.ballColor = slot.color;
    icon.ballKind = seat == 1 ? BallKind::solid : BallKind::stripe;
  }
  auto& properties = made.root->AddComponent<offline::PlayerPropertiesAI>();
  properties.id = seat;
  properties.usernameUI = RefTo(*made.name);
  properties.timer = RefTo(*made.timer);
  properties.avatar = RefTo(*made.avatar);
  return properties;
}

void Seat(Scene& scene, offline::PlayerPropertiesAI& panel, int seat, bool human) {
  auto& player = scene.CreateObject("Player " + std::to_string(seat)).AddComponent<offline::PlayerAI>();
  player.id = seat;
  player.isLocal = human;
  player.properties = RefTo(panel);
  if (!human) {
    player.username = AIScene::kComputerName;
    player.avatar = AIScene::kComputerAvatar;
  }
}

void Manager(Scene& scene, GameObject& canvas) {
  const ScreenParts made = MatchScreen::Screen(scene, canvas);
  scene.CreateObject(match::MatchBoard::kObjectName).AddComponent<match::MatchBoard>();
  auto& manager = made.manager->AddComponent<offline::GameManagerAI>();
  manager.wageUI = RefTo(*made.prize);
  manager.holeDeclaration = false;
  made.leave->onClick.AddListener(RefTo(manager), &offline::GameManagerAI::LeaveGame);
}

}  // namespace

void AIScene::Build(Scene& scene) {
  App& app = scene.GetApp();
  MatchParts parts{app.GetRenderer().Pictures(), app.GetAudio().Clips()};
  MatchScreen::Camera(scene);
  const TableParts table = TablePiece::Build(scene);
  Table(*table.table, parts);
  table.catcher->AddComponent<offline::ShredderAI>();
  for (const TableBall& ball : table.balls) Ball(scene, parts, ball);
  Launcher(scene, parts, *table.cueBall);
  MatchScreen::ReturnRail(scene, table);
  MatchScreen::CueStick(scene, parts);
  Spin(scene, parts);
  GameObject& canvas = ui::MakeCanvas(scene, {.name = "Canvas"}).GetObject();
  Pockets(scene, canvas, table);
  MatchScreen::PowerSlider(scene, canvas).GetObject().AddComponent<offline::LaunchButtonAI>();
  FineAimPiece::Build(scene, canvas);
  Manager(scene, canvas);
  Seat(scene, Panel(scene, parts, canvas, 1), 1, true);
  Seat(scene, Panel(scene, parts, canvas, 2), 2, false);
  scene.CreateObject("Kind Menu").AddComponent<offline::KindMenuAI>();
}

}  // namespace scenes

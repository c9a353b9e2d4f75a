/*
 * Assembles the match against the computer from the shared MatchScreen, TablePiece, FineAimPiece
 * and GuidePiece parts, adding the offline components that give them behaviour. The shared code
 * makes the objects and returns them in small structs; the helpers here attach components and fill
 * in their references. Build's order matters: the table comes before the things that use its
 * parts, the canvas before the widgets, and the manager and panels before the seats, turn display
 * and winner screen. Callbacks that outlive Build hold a Ref and give a harmless answer once its
 * target is gone.
 */
#include "scenes/AIScene.hpp"

#include <cstdint>
#include <string>

#include "art/BallContrast.hpp"
#include "match/MatchBoard.hpp"
#include "match/TurnDisplay.hpp"
#include "match/WinnerScreen.hpp"
#include "offline/BallAI.hpp"
#include "offline/BallUITextureAI.hpp"
#include "offline/BallsUIAI.hpp"
#include "offline/CueStrokeAI.hpp"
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
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "scenes/FineAimPiece.hpp"
#include "scenes/GuidePiece.hpp"
#include "scenes/MatchScreen.hpp"
#include "scenes/TablePiece.hpp"
#include "shot/CueSpinBackgroundController.hpp"
#include "shot/CueSpinShow.hpp"
#include "shot/SpinController.hpp"

namespace scenes {

using namespace platform;
using match::BallKind;

namespace {

// Shared by the turn texts and the winner screen, so both name the opponent alike.
const match::Opponent kComputer{.name = AIScene::kComputerName, .isComputer = true};

// Plain references, meant for use while Build runs; whatever is kept longer is turned into a Ref.
struct SeatPanel {
  offline::PlayerPropertiesAI& properties;
  Image& frame;
  Image& shade;
};

void Table(GameObject& table, MatchParts& parts) {
  const art::ClothMaterials cloths = MatchScreen::DressTable(table, parts);
  auto& tableAI = table.AddComponent<offline::TableAI>();
  tableAI.blueTable = cloths.blue;
  tableAI.greenTable = cloths.green;
  tableAI.redTable = cloths.red;
}

// The launcher component goes on the cue ball itself, and the objects it works with are made first
// so that SetUpLauncher can wire them in.
void Launcher(Scene& scene, MatchParts& parts, GameObject& whiteBall) {
  const LauncherParts made = MatchScreen::LauncherObjects(scene, parts, whiteBall);
  MatchScreen::SetUpLauncher(whiteBall.AddComponent<offline::WhiteBallLauncherAI>(), made, parts);
}

void Spin(Scene& scene, MatchParts& parts, GameObject& canvas) {
  const SpinPadParts made = MatchScreen::SpinPad(scene, parts, canvas);
  made.backdrop->AddComponent<shot::CueSpinBackgroundController>();
  // The two components are added as arguments of one call, so their order isn't fixed; neither may
  // count on the other being there first.
  MatchScreen::WireSpin(made.big->AddComponent<shot::SpinController>(), made.button->AddComponent<shot::CueSpinShow>(),
                        made);
}

// Seat 1 starts with solids and seat 2 with stripes. This is just the starting look: each icon
// gets both its solid and its stripe picture, so it can show either group.
SeatPanel Panel(Scene& scene, MatchParts& parts, GameObject& canvas, int seat) {
  const PanelParts made =
      MatchScreen::Panel(scene, parts, canvas, seat, seat == 1 ? BallKind::solid : BallKind::stripe);
  auto& rack = made.rack->AddComponent<offline::BallsUIAI>();
  rack.player = seat;
  // The slot's image already exists; the component is added to that same object so that it can
  // change the picture.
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
  return {properties, *made.frame, *made.shade};
}

// A player object is separate from its panel and points to it. Name and avatar are set here for
// the computer alone; the human's keep the component's defaults at this point.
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

// MatchScreen::Screen makes the object that carries the manager and the text that shows the prize,
// so it has to run first. The board gets an object of its own under MatchBoard's fixed name.
offline::GameManagerAI& Manager(Scene& scene, GameObject& canvas) {
  const ScreenParts made = MatchScreen::Screen(scene, canvas);
  scene.CreateObject(match::MatchBoard::kObjectName).AddComponent<match::MatchBoard>();
  auto& manager = made.manager->AddComponent<offline::GameManagerAI>();
  manager.wageUI = RefTo(*made.prize);
  manager.holeDeclaration = false;
  return manager;
}

// The fee is taken as the match starts, so by the time anyone can press LEAVE it is gone.
void LeaveButton(Scene& scene, GameObject& canvas, offline::GameManagerAI& manager) {
  const Ref<offline::GameManagerAI> handle = RefTo(manager);
  MatchScreen::Leave(
      scene, canvas,
      [handle] {
        if (offline::GameManagerAI* alive = handle.Get()) alive->LeaveGame();
      },
      [handle] { return handle && handle->wage > 0; });
}

void TurnTelling(Scene& scene, GameObject& canvas, const SeatPanel& human, const SeatPanel& computer) {
  match::TurnDisplay& display = MatchScreen::TurnTexts(scene, canvas, kComputer);
  // Entry 0 belongs to seat 1 and entry 1 to seat 2, so the human's panel must come first.
  display.frames = {RefTo(human.frame), RefTo(computer.frame)};
  display.shades = {RefTo(human.shade), RefTo(computer.shade)};
}

}  // namespace

void AIScene::Build(Scene& scene) {
  App& app = scene.GetApp();
  MatchParts parts{app.GetRenderer().Pictures(), app.GetAudio().Clips()};
  MatchScreen::Camera(scene);
  const TableParts table = TablePiece::Build(scene);
  Table(*table.table, parts);
  // The catcher comes with the table piece and gets its behaviour here.
  table.catcher->AddComponent<offline::ShredderAI>();
  for (const TableBall& ball : table.balls) MatchScreen::AddBall<offline::BallAI>(scene, parts, ball);
  // The cue ball also comes from the table piece, so the table must be built before the launcher.
  Launcher(scene, parts, *table.cueBall);
  MatchScreen::ReturnRail(scene, table);
  MatchScreen::CueStick(scene, parts).AddComponent<offline::CueStrokeAI>();
  GameObject& canvas = ui::MakeCanvas(scene, {.name = "Canvas"}).GetObject();
  Spin(scene, parts, canvas);
  MatchScreen::AddPockets<offline::HoleAI>(scene, canvas, table);
  MatchScreen::PowerSlider(scene, canvas).GetObject().AddComponent<offline::LaunchButtonAI>();
  MatchScreen::SpinLabel(scene, canvas);
  FineAimPiece::Build(scene, canvas);
  GuidePiece::Build(scene, canvas);
  offline::GameManagerAI& manager = Manager(scene, canvas);
  // The human sits in seat 1 and the computer in seat 2; the panels, the players and the turn
  // display all rely on the same numbering.
  const SeatPanel human = Panel(scene, parts, canvas, 1);
  const SeatPanel computer = Panel(scene, parts, canvas, 2);
  Seat(scene, human.properties, 1, true);
  Seat(scene, computer.properties, 2, false);
  scene.CreateObject("Kind Menu").AddComponent<offline::KindMenuAI>();
  TurnTelling(scene, canvas, human, computer);
  MatchScreen::SideButtons(scene, canvas);
  LeaveButton(scene, canvas, manager);
  const Ref<offline::GameManagerAI> handle = RefTo(manager);
  // Prize and fee are read when the winner screen asks, not now, so it gets the stakes as they
  // stand then. With the manager gone both read 0.
  MatchScreen::Winner(
      scene, canvas, kComputer, [handle] { return handle ? std::int64_t{handle->Stakes().Prize()} : 0; },
      [handle] { return handle ? std::int64_t{handle->Stakes().fee} : 0; });
  // The search result is used without a null check, which holds because Table added the component
  // earlier in this function.
  const Ref<offline::TableAI> still = RefTo(*scene.FindObjectOfType<offline::TableAI>());
  // A replay is offered while all balls are still. The empty last argument sets no further
  // condition, where the online scene passes one for its shot clock.
  MatchScreen::Replay(scene, canvas, [still] { return still && still->allBallsAreStill; }, {});
  // Comes last, when the balls and the rack icons are already in the scene, and follows the
  // player's stored setting.
  art::BallContrast::Paint(scene, art::BallContrast::IsOn(app.Store()));
}

}  // namespace scenes

/*
 * Assembles the online match from the same shared pieces as the match against the computer, with
 * online components on them and with chat, network views and a shot clock added. Shared builders
 * make the objects and return them in structs, and the helpers here attach components and wire
 * their references. The manager is the centre: the leave button, the winner screen and the replay
 * read it through a Ref when they are used, not while the scene is built. Build has to make the
 * table before the launcher, pockets and replay, and the manager and panels before the turn
 * display.
 */
#include "scenes/GameScene.hpp"

#include <cstdint>
#include <string>

#include "match/MatchBoard.hpp"
#include "match/MatchTags.hpp"
#include "match/ShotClockRing.hpp"
#include "match/TurnDisplay.hpp"
#include "match/WinnerScreen.hpp"
#include "online/AimPreview.hpp"
#include "online/Ball.hpp"
#include "online/Chat.hpp"
#include "online/CueSpinShowAI.hpp"
#include "online/GameManager.hpp"
#include "online/Hole.hpp"
#include "online/LaunchButton.hpp"
#include "online/PlayerProperties.hpp"
#include "online/PlayersOnline.hpp"
#include "online/Shredder.hpp"
#include "online/SpinControllerAI.hpp"
#include "online/Table.hpp"
#include "online/WaitingLine.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/App.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/Scene.hpp"
#include "platform/net/NetworkView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "scenes/FineAimPiece.hpp"
#include "scenes/GuidePiece.hpp"
#include "scenes/MatchScreen.hpp"
#include "scenes/TablePiece.hpp"
#include "shot/CueSpinBackgroundController.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;
using match::BallKind;

namespace {

// The three cloths are handed over together, so the table component can change colour without
// loading anything itself.
void Table(GameObject& table, MatchParts& parts) {
  const art::ClothMaterials cloths = MatchScreen::DressTable(table, parts);
  auto& online = table.AddComponent<online::Table>();
  online.blueTable = cloths.blue;
  online.greenTable = cloths.green;
  online.redTable = cloths.red;
}

// Online the call buttons start hidden: the match shows them when a call is wanted.
void Pockets(Scene& scene, GameObject& canvas, const TableParts& table) {
  // Each pocket's button must already be linked when AddPockets returns, since it is switched off
  // through the pocket here.
  for (online::Hole* pocket : MatchScreen::AddPockets<online::Hole>(scene, canvas, table))
    pocket->chooseButton->GetObject().SetActive(false);
}

// The launcher component goes on the cue ball, after the objects that SetUpLauncher links to it
// have been made.
void Launcher(Scene& scene, MatchParts& parts, GameObject& whiteBall) {
  const LauncherParts made = MatchScreen::LauncherObjects(scene, parts, whiteBall);
  MatchScreen::SetUpLauncher(whiteBall.AddComponent<online::WhiteBallLauncher>(), made, parts);
}

void Spin(Scene& scene, MatchParts& parts, GameObject& canvas) {
  const SpinPadParts made = MatchScreen::SpinPad(scene, parts, canvas);
  made.backdrop->AddComponent<shot::CueSpinBackgroundController>();
  // Both components are created as arguments of one call, in no fixed order, so neither may look
  // for the other while it is being added.
  MatchScreen::WireSpin(made.big->AddComponent<online::SpinControllerAI>(),
                        made.button->AddComponent<online::CueSpinShowAI>(), made);
}

// The panel's frame and shade, for the turn display.
struct SeatLights {
  Image& frame;
  Image& shade;
};

// Starts seat 1 on solids and seat 2 on stripes. There is no separate rack component here: the
// panel itself keeps the icons, each with both of its pictures, so it can redraw them for either
// group.
SeatLights Panel(Scene& scene, MatchParts& parts, GameObject& canvas, int seat) {
  const PanelParts made =
      MatchScreen::Panel(scene, parts, canvas, seat, seat == 1 ? BallKind::solid : BallKind::stripe);
  auto& panel = made.root->AddComponent<online::PlayerProperties>();
  panel.id = seat;
  panel.usernameUI = RefTo(*made.name);
  panel.avatar = RefTo(*made.avatar);
  // The ring asks the panel for the time left whenever it needs it. An empty answer means there is
  // no time to show, which is also what a vanished panel gives.
  MatchScreen::ClockRing(*made.root, *made.timer, parts, [ref = RefTo(panel)]() -> std::optional<float> {
    return ref ? ref->ClockLeft() : std::nullopt;
  });
  // The icons keep the order of the slots, and each entry carries its colour, so a ball can be
  // matched to its icon by colour.
  for (const RackSlot& slot : made.slots) {
    panel.icons.push_back(
        {.ballColor = slot.color, .image = RefTo(*slot.icon), .solid = slot.solid, .stripe = slot.stripe});
  }
  return {*made.frame, *made.shade};
}

// The turn banner and the winner screen name the other player once the match has seated both
// (GameManager::SeatPlayers); until then they say "Opponent".
void TurnAndWinner(Scene& scene, GameObject& canvas, online::GameManager& manager, const SeatLights& seat1,
                   const SeatLights& seat2) {
  const match::Opponent opponent{.name = online::GameManager::kUnseatedOpponent, .isComputer = false};
  match::TurnDisplay& display = MatchScreen::TurnTexts(scene, canvas, opponent);
  // Seat 1 comes first and seat 2 second, whichever of them this device's player holds.
  display.frames = {RefTo(seat1.frame), RefTo(seat2.frame)};
  display.shades = {RefTo(seat1.shade), RefTo(seat2.shade)};
  const Ref<online::GameManager> handle = RefTo(manager);
  // The amounts are read when the screen asks for them, so they follow the manager's stakes at
  // that time, and both are 0 if the manager is gone.
  MatchScreen::Winner(
      scene, canvas, opponent, [handle] { return handle ? std::int64_t{handle->Stakes().Prize()} : 0; },
      [handle] { return handle ? std::int64_t{handle->Stakes().fee} : 0; });
}

// MatchScreen::Screen makes the object that carries the manager, its network view, the aim preview
// and the two waiting components. It must run first, and its prize text is linked to the manager.
online::GameManager& Manager(Scene& scene, GameObject& canvas) {
  const ScreenParts made = MatchScreen::Screen(scene, canvas);
  scene.CreateObject(match::MatchBoard::kObjectName).AddComponent<match::MatchBoard>();
  // The id is a constant, so each device that builds this scene gives the manager's view the same
  // id. It must differ from the chat's id, which is set in the same way.
  made.manager->AddComponent<NetworkView>().SetSceneViewId(online::GameManager::kViewId);
  auto& manager = made.manager->AddComponent<online::GameManager>();
  made.manager->AddComponent<online::AimPreview>();
  manager.wageUI = RefTo(*made.prize);
  const Ref<online::GameManager> handle = RefTo(manager);
  MatchScreen::Leave(
      scene, canvas,
      [handle] {
        if (online::GameManager* alive = handle.Get()) alive->LeaveGame();
      },
      [handle] { return handle && handle->wage > 0; });
  auto& fallBack = made.manager->AddComponent<online::PlayersOnline>();
  auto& waiting = made.manager->AddComponent<online::WaitingLine>();
  // The info text is found by its tag, not passed along. If the scene has none, both components
  // simply keep empty references.
  if (GameObject* info = scene.FindWithTag(match::MatchTags::kInfoText)) {
    fallBack.ui = RefTo(*info->GetComponent<Text>());
    // Both components write to the same text on the screen, so whichever writes last is the one
    // seen.
    waiting.text = fallBack.ui;
  }
  return manager;
}

// Gives the opener, the phrases and Close one common look; the caller chooses the name, place and
// label.
Button& ChatButton(Scene& scene, GameObject& parent, const std::string& name, RectSpec rect, const std::string& label) {
  return MakeButton(scene, parent,
                    {.name = name,
                     .rect = rect,
                     .label = label,
                     .color = {0.1f, 0.3f, 0.5f, 0.95f},
                     .cornerRadius = 10,
                     .labelStyle = {.size = 18, .align = HorizontalAlign::Center, .bold = true}});
}

// Distance from one row to the next: 30 for the button and 4 for the gap.
constexpr float kChatRowPitch = 34.0f;

// A row of the phrase menu, counted from its top: the phrases, then Close.
RectSpec ChatMenuRow(std::size_t row) {
  // Offsets run downwards from the menu's top edge: row 0 is at -4, row 1 at -38, row 2 at -72.
  return RectSpec::Anchored({0.5f, 1.0f}, {0, -4.0f - kChatRowPitch * static_cast<float>(row)}, {160, 30});
}

// One player's opener, phrase menu and bubble, on that player's side of the screen. The menu
// grows with the phrase list: one row a phrase and one for Close.
void ChatSide(Scene& scene, GameObject& canvas, online::Chat& chat, int player) {
  const bool left = player == 1;
  const std::string seat = std::to_string(player);
  // Player 1's parts hang from the top left corner and player 2's from the top right. The x
  // offsets below change sign with the side, so the two halves mirror each other.
  const Vec2 corner{left ? 0.0f : 1.0f, 1.0f};
  const float x = left ? 410.0f : -410.0f;
  Button& opener = ChatButton(scene, canvas, "Chat " + seat, RectSpec::Anchored(corner, {x, -20}, {90, 40}), "CHAT");
  opener.onClick.AddListener([&chat, player] { chat.EnableMenu(player); });
  const std::size_t phrases = online::Chat::kPhrases.size();
  // With four phrases there would be five rows and a height of 170; the last row starts at -140
  // and, being 30 high, ends at the lower edge.
  const float menuHeight = kChatRowPitch * static_cast<float>(phrases + 1);
  Image& menu = MakeImage(scene, canvas,
                          {.name = "Chat Menu " + seat,
                           .rect = RectSpec::Anchored(corner, {x, -70}, {170, menuHeight}),
                           .color = {0.02f, 0.08f, 0.06f, 0.92f},
                           .cornerRadius = 10});
  for (std::size_t row = 0; row < phrases; ++row) {
    // A phrase is sent by its number, not its text, and numbers start at 1: row 0 sends 1.
    // Changing the order of the phrase list therefore changes what a number stands for.
    const auto n = static_cast<std::int32_t>(row + 1);
    Button& phrase = ChatButton(scene, menu.GetObject(), "Phrase " + std::to_string(n), ChatMenuRow(row),
                                online::Chat::kPhrases[row]);
    phrase.onClick.AddListener([&chat, player, n] { chat.WriteMessage(player, n); });
  }
  // The row index after the last phrase puts Close at the bottom of the menu.
  Button& close = ChatButton(scene, menu.GetObject(), "Close", ChatMenuRow(phrases), "X");
  close.onClick.AddListener([&chat, player] { chat.DisableMenu(player); });
  Image& bubble = MakeImage(scene, canvas,
                            {.name = "Chat Bubble " + seat,
                             .rect = RectSpec::Anchored(corner, {left ? 120.0f : -120.0f, -130}, {220, 50}),
                             .color = {1.0f, 1.0f, 1.0f, 0.95f},
                             .cornerRadius = 18});
  // The label fills the whole bubble and starts as a placeholder; its colour is set dark below
  // because the bubble is nearly white.
  Text& words = MatchScreen::Label(scene, bubble.GetObject(), "Text", RectSpec::Stretch(), 22, HorizontalAlign::Center);
  words.color = {0.05f, 0.05f, 0.05f, 1.0f};
  (left ? chat.chatButton1 : chat.chatButton2) = opener.GetObject().Handle();
  (left ? chat.chatMenu1 : chat.chatMenu2) = menu.GetObject().Handle();
  (left ? chat.chatDisplay1 : chat.chatDisplay2) = bubble.GetObject().Handle();
}

// Makes one chat component for both players and gives its object a network view with a constant
// id. The component must exist before the two sides are built, since they store their openers,
// menus and bubbles in it.
void QuickChat(Scene& scene, GameObject& canvas) {
  GameObject& object = scene.CreateObject("Chat");
  object.AddComponent<NetworkView>().SetSceneViewId(online::Chat::kViewId);
  auto& chat = object.AddComponent<online::Chat>();
  ChatSide(scene, canvas, chat, 1);
  ChatSide(scene, canvas, chat, 2);
}

// Between shots; the clock of the player with the turn runs on through a replay, which ends when
// this device's player must shoot within the clock's last ten seconds.
void Replay(Scene& scene, GameObject& canvas, online::GameManager& manager) {
  const Ref<online::GameManager> handle = RefTo(manager);
  // Needs the table component to be in the scene already, as the search result is used without a
  // null check.
  const Ref<online::Table> table = RefTo(*scene.FindObjectOfType<online::Table>());
  MatchScreen::Replay(
      scene, canvas,
      [handle, table] {
        // Still balls alone are not enough: a shot may be in flight while the local table is at
        // rest. The match must also be running or decided, so no replay is offered before it
        // starts.
        return handle && table && table->allBallsAreStill && !handle->shotInFlight &&
               (handle->Playing() || handle->Decided());
      },
      [handle] {
        // Answers whether a replay may go on. It may if the manager is gone, if the other player
        // has the turn or if no deadline is set; otherwise the clock must be above the limit, and
        // a clock exactly at the limit ends the replay.
        return !handle || !handle->LocalHasTurn() || !handle->State().clockDeadline ||
               handle->shotClock > match::ShotClockRing::kHurrySeconds;
      });
}

}  // namespace

void GameScene::Build(Scene& scene) {
  App& app = scene.GetApp();
  MatchParts parts{app.GetRenderer().Pictures(), app.GetAudio().Clips()};
  MatchScreen::Camera(scene);
  const TableParts table = TablePiece::Build(scene);
  Table(*table.table, parts);
  table.catcher->AddComponent<online::Shredder>();
  for (const TableBall& ball : table.balls) MatchScreen::AddBall<online::Ball>(scene, parts, ball);
  Launcher(scene, parts, *table.cueBall);
  MatchScreen::ReturnRail(scene, table);
  // The stick gets no component here, unlike in the match against the computer, where a stroke
  // component is added to it.
  MatchScreen::CueStick(scene, parts);
  GameObject& canvas = MakeCanvas(scene, {.name = "Canvas"}).GetObject();
  Spin(scene, parts, canvas);
  Pockets(scene, canvas, table);
  MatchScreen::PowerSlider(scene, canvas).GetObject().AddComponent<online::LaunchButton>();
  MatchScreen::SpinLabel(scene, canvas);
  FineAimPiece::Build(scene, canvas);
  GuidePiece::Build(scene, canvas);
  // Comes after the canvas and before the panels, and is kept because the turn display, the winner
  // screen and the replay are all tied to it.
  online::GameManager& manager = Manager(scene, canvas);
  const SeatLights seat1 = Panel(scene, parts, canvas, 1);
  const SeatLights seat2 = Panel(scene, parts, canvas, 2);
  QuickChat(scene, canvas);
  // Waits for both panels, whose frames and shades the turn display lights.
  TurnAndWinner(scene, canvas, manager, seat1, seat2);
  Replay(scene, canvas, manager);
}

}  // namespace scenes

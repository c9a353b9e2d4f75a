#pragma once
// What the two match scenes ("AI" and "Game") build alike: the camera, the table's dressing, the
// balls' looks, the launcher's ghost ball, guide line and ball-in-hand grab, the cue stick, the
// spin pad, the return rail, the player panels with their racks, the lit frame and the shade of
// each panel, the power slider, the pot display, the info text, the turn banner and the foul
// line, the winner screen, the side buttons and LEAVE with its question. Each scene attaches its
// own match's components to what this returns. Layouts are in canvas units of the 1280x720
// landscape screen.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "art/GameClips.hpp"
#include "art/TableDressing.hpp"
#include "match/BallColor.hpp"
#include "match/BallKind.hpp"
#include "match/TurnMessages.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Painter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "scenes/TablePiece.hpp"

namespace platform {
class AudioClipLibrary;
class BoxCollider;
class Button;
class ClipLibrary;
class Image;
class PictureLibrary;
class Scene;
class Slider;
class SpriteRenderer;
class Text;
}  // namespace platform

namespace match {
class ShotReplay;
class LeaveQuestion;
class TurnDisplay;
class WinnerScreen;
}  // namespace match

namespace shot {
class SpinButtonBase;
class SpinPickerBase;
class WhiteBallLauncherBase;
}  // namespace shot

namespace scenes {

struct MatchParts {
  platform::PictureLibrary& pictures;
  platform::ClipLibrary& clips;
};

struct CallButton {
  int id = 0;  // the pocket number the rules use
  platform::Ref<platform::GameObject> mouth;
  platform::Button* button = nullptr;
};

struct LauncherParts {
  platform::GameObject* ghost = nullptr;
  platform::GameObject* aimPoint = nullptr;
  platform::SpriteRenderer* arrows = nullptr;
  platform::BoxCollider* grab = nullptr;
};

struct SpinPadParts {
  platform::GameObject* backdrop = nullptr;
  platform::GameObject* big = nullptr;
  platform::GameObject* dot = nullptr;
  platform::GameObject* indicator = nullptr;
  platform::GameObject* button = nullptr;
};

struct RackSlot {
  match::BallColor color = match::BallColor::blue;
  platform::Image* icon = nullptr;
  platform::Picture solid;
  platform::Picture stripe;
};

struct PanelParts {
  platform::GameObject* root = nullptr;
  platform::GameObject* rack = nullptr;
  platform::Text* name = nullptr;
  platform::Image* timer = nullptr;
  platform::Image* avatar = nullptr;
  // The bright frame behind the panel and the shade over it (see TurnDisplay).
  platform::Image* frame = nullptr;
  platform::Image* shade = nullptr;
  std::vector<RackSlot> slots;
};

struct ScreenParts {
  platform::Text* prize = nullptr;
  platform::GameObject* manager = nullptr;
};

class MatchScreen {
 public:
  static constexpr platform::Color kLit{1.0f, 0.82f, 0.22f, 1.0f};
  static constexpr platform::Color kFoul{0.85f, 0.12f, 0.1f, 1.0f};
  // Pointer travel to aim travel.
  static constexpr float kAimSpeed = 1.0f;
  // The ghost ball's trigger reaches a little past its own edge, so it touches a ball it meets.
  static constexpr float kGhostReach = 0.17f;
  static constexpr int kLineOrder = 20;
  static constexpr int kBallOrder = 30;
  static constexpr int kSignOrder = 35;

  static void Camera(platform::Scene& scene);
  static art::ClothMaterials DressTable(platform::GameObject& table, MatchParts& parts);
  static std::vector<CallButton> CallButtons(platform::Scene& scene, platform::GameObject& canvas,
                                             const TableParts& table);
  // The ball's look, prediction line, warning sign and sound source; the rules come from the scene.
  static void DressBall(platform::Scene& scene, MatchParts& parts, const TableBall& made);
  // A dressed ball with the match's ball component, given its colour, group and click.
  template <class MatchBall>
  static MatchBall& AddBall(platform::Scene& scene, MatchParts& parts, const TableBall& made);
  // The match's pocket component on each pocket's mouth, its call button choosing it.
  template <class Pocket>
  static std::vector<Pocket*> AddPockets(platform::Scene& scene, platform::GameObject& canvas, const TableParts& table);
  static LauncherParts LauncherObjects(platform::Scene& scene, MatchParts& parts, platform::GameObject& whiteBall);
  // After the scene has added its launcher to the cue ball: the cue ball's own sound source and
  // the values the launcher needs from the scene.
  static void SetUpLauncher(shot::WhiteBallLauncherBase& launcher, const LauncherParts& made, MatchParts& parts);
  // Returns the stick; the scene adds its match's stroke to it.
  static platform::GameObject& CueStick(platform::Scene& scene, MatchParts& parts);
  // The spin pad and the spin button: drawn in the world, pinned to the right margin's column.
  static SpinPadParts SpinPad(platform::Scene& scene, MatchParts& parts, platform::GameObject& canvas);
  static void WireSpin(shot::SpinPickerBase& picker, shot::SpinButtonBase& button, const SpinPadParts& made);
  // "SPIN" under the small spin ball, clear of the fine-aim strip.
  static void SpinLabel(platform::Scene& scene, platform::GameObject& canvas);
  static void ReturnRail(platform::Scene& scene, const TableParts& table);
  static PanelParts Panel(platform::Scene& scene, MatchParts& parts, platform::GameObject& canvas, int seat,
                          match::BallKind kind);
  // The shot clock ring on a panel: `ring` drains with the seconds `secondsLeft` gives.
  static void ClockRing(platform::GameObject& panel, platform::Image& ring, MatchParts& parts,
                        std::function<std::optional<float>()> secondsLeft);
  static platform::Slider& PowerSlider(platform::Scene& scene, platform::GameObject& canvas);
  // The pot display, the info text and the manager's object with the bank, avatars and ads.
  static ScreenParts Screen(platform::Scene& scene, platform::GameObject& canvas);
  // The bright frame round a panel at `panelRect`; make it before the panel, so it lies behind.
  static platform::Image& PanelFrame(platform::Scene& scene, platform::GameObject& canvas,
                                     const platform::ui::RectSpec& panelRect);
  // The shade that dims a panel; make it after the panel's contents, so it lies over them.
  static platform::Image& PanelShade(platform::Scene& scene, platform::GameObject& panel);
  // The banner and the foul line over the top of the cloth, and the display that shows them.
  static match::TurnDisplay& TurnTexts(platform::Scene& scene, platform::GameObject& canvas, match::Opponent opponent);
  // "POT" over the prize; returns the amount text.
  static platform::Text& Pot(platform::Scene& scene, platform::GameObject& canvas);
  static match::WinnerScreen& Winner(platform::Scene& scene, platform::GameObject& canvas, match::Opponent opponent,
                                     std::function<std::int64_t()> prizeCoins, std::function<std::int64_t()> feeCoins);
  // The music and settings buttons beside the pot display; the settings hold the ball-colour
  // setting and the sound switch.
  static void SideButtons(platform::Scene& scene, platform::GameObject& canvas);
  // "Replay" at the foot of the screen, over the winner screen too (build it last), and the cover
  // a replay puts over every control, with its speed switch and "Back".
  static match::ShotReplay& Replay(platform::Scene& scene, platform::GameObject& canvas, std::function<bool()> offered,
                                   std::function<bool()> holdsOn);
  // The LEAVE button and the question it asks; `leave` runs on the answer "Leave".
  static match::LeaveQuestion& Leave(platform::Scene& scene, platform::GameObject& canvas, std::function<void()> leave,
                                     std::function<bool()> feeTaken);
  static platform::Text& Label(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                               platform::ui::RectSpec rect, float size,
                               platform::HorizontalAlign align = platform::HorizontalAlign::Left);
  // Canvas pixels of a table point.
  static platform::Vec2 CanvasPoint(platform::Vec3 world);
};

template <class MatchBall>
MatchBall& MatchScreen::AddBall(platform::Scene& scene, MatchParts& parts, const TableBall& made) {
  DressBall(scene, parts, made);
  auto& ball = made.object->AddComponent<MatchBall>();
  ball.ballColor = made.color;
  ball.ballKind = made.kind;
  ball.collisionSound = parts.clips.Get(art::GameClips::kBallClick);
  return ball;
}

template <class Pocket>
std::vector<Pocket*> MatchScreen::AddPockets(platform::Scene& scene, platform::GameObject& canvas,
                                             const TableParts& table) {
  std::vector<Pocket*> pockets;
  for (const CallButton& call : CallButtons(scene, canvas, table)) {
    auto& pocket = call.mouth->AddComponent<Pocket>();
    pocket.id = call.id;
    pocket.chooseButton = platform::RefTo(*call.button);
    call.button->onClick.AddListener(platform::RefTo(pocket), &Pocket::Choose);
    pockets.push_back(&pocket);
  }
  return pockets;
}

}  // namespace scenes

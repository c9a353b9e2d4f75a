#pragma once
// The guide a new player meets in a first match: short hints, one at a time, for the controls of
// a shot (drag on the cloth to aim, pull POWER, tap SPIN) and, on the black where a call counts,
// calling a pocket. A hint shows only while the person holding this device may act (their turn,
// every ball still, the match not over), so never in the opponent's turn, and not while the turn
// banner says whose turn it is (one message at a time); it goes for good once
// the player has done what it says: the store keeps one bit a hint, so a later match or run does
// not bring it back; "Show hints" in the settings clears them all.
//
// The hint's box sits beside the control it names, never on it (the aim and call hints hang
// below the scene's top slot, off the cloth), is kept inside the screen and lets presses through.
// Both matches place it the same way; it finds the launcher, the power slider and the spin button
// by type and tag, and takes the pocket-call buttons from the scene.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "match/BoardLink.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"

namespace match {
class TurnDisplay;
}

namespace platform {
class KeyValueStore;
class RectTransform;
class Rigidbody;
class Text;
}  // namespace platform

namespace shot {

class PowerSliderBase;
class SpinButtonBase;
class WhiteBallLauncherBase;

enum class Hint : std::uint8_t { Aim, Power, Spin, CallBlack };

struct HintLine {
  Hint hint = Hint::Aim;
  std::string_view text;
  // The box's width in canvas units, room for the text at kTextSize.
  float width = 0.0f;
};

class FirstMatchGuide : public platform::Component {
 public:
  // The store key of the hints the player has done, one bit a hint; absent, every hint is still to come.
  static constexpr const char* kDoneKey = "HINTS_DONE";
  static constexpr std::array<HintLine, 4> kHints{{
      {.hint = Hint::Aim, .text = "Drag on the cloth to aim", .width = 340.0f},
      {.hint = Hint::Power, .text = "Pull POWER up, let go to shoot", .width = 440.0f},
      {.hint = Hint::Spin, .text = "Tap SPIN to put spin on the ball", .width = 440.0f},
      {.hint = Hint::CallBlack, .text = "Call a pocket for the black", .width = 380.0f},
  }};
  static constexpr float kTextSize = 22.0f;
  static constexpr float kBoxHeight = 44.0f;
  // Canvas units between a box and the control it names, and between a box and the screen's edge.
  static constexpr float kGap = 12.0f;

  platform::Ref<platform::RectTransform> box;      // scene: anchored and pivoted at its parent's bottom left
  platform::Ref<platform::Text> text;              // scene: the box's words
  platform::Ref<platform::RectTransform> topSlot;  // scene: the aim and call hints hang below it
  std::vector<platform::Ref<platform::GameObject>> callButtons;  // scene: shown while a call is asked

  static const HintLine& Line(Hint hint);
  static bool IsDone(platform::KeyValueStore& store, Hint hint);
  static bool AnyDone(platform::KeyValueStore& store);
  static void ShowAgain(platform::KeyValueStore& store);

  // The hint on screen now, if any.
  std::optional<Hint> Showing() const { return showing; }

  void Start() override;
  // After the frame's steps, so the turn banner and the match state are this frame's.
  void LateUpdate() override;

 private:
  // The person holding the device may shoot now.
  bool Ready() const;
  bool BannerUp() const;
  bool CallAsked() const;
  // Marks done what the player has just done with a control.
  void Watch(bool ready);
  void MarkDone(Hint hint);
  std::optional<Hint> Due() const;
  void Show(std::optional<Hint> hint);
  // The screen point the box is put against and which point of the box goes there (0..1, y up).
  struct Spot {
    platform::Vec2 screen{0.0f};
    platform::Vec2 pivot{0.5f};
  };
  std::optional<Spot> SpotFor(Hint hint) const;
  void PlaceAt(const Spot& spot);

  platform::Ref<WhiteBallLauncherBase> launcher;
  platform::Ref<PowerSliderBase> power;
  platform::Ref<SpinButtonBase> spin;
  platform::Ref<match::TurnDisplay> turnDisplay;
  std::vector<platform::Ref<platform::Rigidbody>> balls;
  match::BoardLink board;
  bool aimPressed = false;
  bool powerPulled = false;
  std::optional<Hint> showing;
};

}  // namespace shot

#pragma once
// The pointer (mouse or first touch), keys and typed text of one device.
//
// The window, tests and bots all feed it through the Inject calls; each frame (BeginFrame, called
// by the device) takes what was injected before it. Positions are screen pixels (the space the
// Painter draws in, origin top left, y down). A frame takes at most one press or release, so a
// press and a release injected between two frames read as a press on one frame and a release on
// the next: code that polls never misses a tap. Odd events (a release without a press, a second
// press while held, non-finite positions) are dropped or absorbed, never trusted.
//
// Key names are lower case, as SDL names them: "escape" (also the phone's back key), "return",
// "backspace", "f3", "a".
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/VecMath.hpp"

namespace platform {

class Log;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Move;
  Vec2 position{0.0f};
};

// Screen pixels on each side that cut-outs and rounded corners may hide: widgets stay inside.
struct ScreenInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  // "LEFT,TOP,RIGHT,BOTTOM", whole numbers 0 to kMostInset (the command line's --safe-area, the
  // Android layer's report of the system's cut-out); nothing for anything else.
  static std::optional<ScreenInsets> Parse(std::string_view text);
  static constexpr int kMostInset = 1000;
};

// One edit of the focused text field, in typing order: typed UTF-8 text or one backspace.
struct TextEdit {
  std::string text;
  bool backspace = false;
};

class Input {
 public:
  static constexpr Vec2 kDefaultScreenSize{1280.0f, 720.0f};
  // Farther than any screen; keeps later float maths (camera, layout) finite.
  static constexpr float kCoordinateLimit = 1.0e6f;

  explicit Input(Log& log);

  void InjectPointerDown(Vec2 screen);
  void InjectPointerMove(Vec2 screen);
  void InjectPointerUp(Vec2 screen);
  // Fingers as the system numbers them; positions in screen pixels as for the pointer.
  void InjectFingerDown(std::int64_t finger, Vec2 screen);
  void InjectFingerMove(std::int64_t finger, Vec2 screen);
  void InjectFingerUp(std::int64_t finger, Vec2 screen);
  // The app went to the background: a finger down then may never be reported lifted, so the
  // next touch may take the pointer again (a press while held reads as a move, then its lift
  // releases).
  void ForgetFingers() { pointerFinger.reset(); }
  bool FingerIsPointer() const { return pointerFinger.has_value(); }
  void InjectKey(std::string_view key);
  void InjectText(std::string_view utf8);
  void InjectBackspace();

  // Starts a frame: takes the events injected so far (see the header comment).
  void BeginFrame();

  Vec2 MousePosition() const { return position; }
  // False until the first pointer event: before it the position means nothing.
  bool PointerKnown() const { return known; }
  // Where the pointer went down last (the press being held, or the last one).
  Vec2 PressPosition() const { return pressPosition; }
  bool GetMouseButtonDown() const { return pressedThisFrame; }
  bool GetMouseButton() const { return held; }
  bool GetMouseButtonUp() const { return releasedThisFrame; }
  bool GetKeyDown(std::string_view key) const;
  // Any pointer event, key or typing this frame.
  bool AnyEventThisFrame() const { return !frameEvents.empty() || !frameKeys.empty() || !frameEdits.empty(); }
  // This frame's pointer events in order (the widgets' router replays them).
  const std::vector<PointerEvent>& PointerEvents() const { return frameEvents; }
  // This frame's typing, for the focused text field.
  const std::vector<TextEdit>& TextEdits() const { return frameEdits; }

  // The size of the screen the positions refer to; the window sets it when it changes.
  Vec2 ScreenSize() const { return screenSize; }
  void SetScreenSize(Vec2 size);
  // The safe area: the screen less these insets (set from the command line, or by the Android
  // layer from the system's cut-out). Insets that would leave less than half the screen are refused.
  ScreenInsets SafeArea() const { return safeArea; }
  void SetSafeArea(ScreenInsets insets);
  // A focused text field asks for typing; the window opens SDL text input (on a phone, the keyboard).
  bool TextInputWanted() const { return textInputWanted; }
  void SetTextInputWanted(bool on) { textInputWanted = on; }

 private:
  void Queue(PointerPhase phase, Vec2 screen);
  // Applies one queued event; false when it must wait for the next frame.
  bool Apply(const PointerEvent& event, bool& changedButton);

  Log& log;
  std::optional<std::int64_t> pointerFinger;
  std::deque<PointerEvent> pendingPointer;
  std::vector<std::string> pendingKeys;
  std::vector<TextEdit> pendingEdits;

  std::vector<PointerEvent> frameEvents;
  std::set<std::string, std::less<>> frameKeys;
  std::vector<TextEdit> frameEdits;

  Vec2 position{0.0f};
  Vec2 pressPosition{0.0f};
  bool held = false;
  bool known = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  Vec2 screenSize = kDefaultScreenSize;
  ScreenInsets safeArea;
  bool textInputWanted = false;
};

}  // namespace platform

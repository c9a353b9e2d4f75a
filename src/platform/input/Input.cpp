/*
 * Collects injected pointer events, keys and edits between frames and turns them into the state
 * that polling code reads. Pointer events go through Queue, which drops or clamps bad positions,
 * and wait until BeginFrame hands them to Apply one by one. Keys and edits are taken whole each
 * frame. Mouse and touch share one pointer queue, and mouse events are ignored while a finger
 * holds the pointer.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/core/Log.hpp"

namespace platform {

namespace {
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  // The unsigned char matters: std::tolower is undefined for negative values, which bytes above
  // 127 can be as plain char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// "0,24,0,48" gives left 0, top 24, right 0, bottom 48. The last side runs to the end of the text,
// so a fifth number leaves a comma inside it and the whole text is refused.
std::optional<ScreenInsets> ScreenInsets::Parse(std::string_view text) {
  std::array<float, 4> sides{};
  std::size_t from = 0;
  for (std::size_t side = 0; side < sides.size(); ++side) {
    const std::size_t end = side + 1 < sides.size() ? text.find(',', from) : text.size();
    if (end == std::string_view::npos || end == from) return std::nullopt;
    int inset = 0;
    const auto [last, error] = std::from_chars(text.data() + from, text.data() + end, inset);
    if (error != std::errc() || last != text.data() + end || inset < 0 || inset > kMostInset) return std::nullopt;
    sides[side] = static_cast<float>(inset);
    from = end + 1;
  }
  return ScreenInsets{.left = sides[0], .top = sides[1], .right = sides[2], .bottom = sides[3]};
}

Input::Input(Log& log) : log(log) {}

void Input::InjectPointerDown(Vec2 screen) {
  if (!pointerFinger) Queue(PointerPhase::Down, screen);
}
void Input::InjectPointerMove(Vec2 screen) {
  if (!pointerFinger) Queue(PointerPhase::Move, screen);
}
void Input::InjectPointerUp(Vec2 screen) {
  if (!pointerFinger) Queue(PointerPhase::Up, screen);
}

void Input::InjectFingerDown(std::int64_t finger, Vec2 screen) {
  // Later fingers are ignored while the first is down, and they do not inherit the pointer when it
  // lifts; only a new touch takes it.
  if (pointerFinger) return;
  pointerFinger = finger;
  Queue(PointerPhase::Down, screen);
}

void Input::InjectFingerMove(std::int64_t finger, Vec2 screen) {
  if (pointerFinger == finger) Queue(PointerPhase::Move, screen);
}

void Input::InjectFingerUp(std::int64_t finger, Vec2 screen) {
  if (pointerFinger != finger) return;
  Queue(PointerPhase::Up, screen);
  pointerFinger.reset();
}

void Input::InjectKey(std::string_view key) {
  if (key.empty()) return;
  pendingKeys.push_back(LowerCase(key));
}

void Input::InjectText(std::string_view utf8) {
  if (utf8.empty()) return;
  pendingEdits.push_back({.text = std::string(utf8)});
}

void Input::InjectBackspace() { pendingEdits.push_back({.backspace = true}); }

void Input::SetScreenSize(Vec2 size) {
  if (!IsFinite(size) || size.x < 1.0f || size.y < 1.0f) {
    log.Warning("Input: screen size refused");
    return;
  }
  screenSize = size;
}

void Input::SetSafeArea(ScreenInsets insets) {
  const float all[] = {insets.left, insets.top, insets.right, insets.bottom};
  for (const float inset : all) {
    if (!std::isfinite(inset) || inset < 0.0f) {
      log.Warning("Input: safe area refused");
      return;
    }
  }
  // Checked per axis against the size known at this moment, so the screen size has to be set
  // first. At 1280 x 720, left + right may reach 640 and top + bottom 360.
  if (insets.left + insets.right > screenSize.x * 0.5f || insets.top + insets.bottom > screenSize.y * 0.5f) {
    log.Warning("Input: safe area refused, it would leave less than half the screen");
    return;
  }
  safeArea = insets;
}

void Input::Queue(PointerPhase phase, Vec2 screen) {
  if (!IsFinite(screen)) {
    log.Warning("Input: pointer event with a non-finite position dropped");
    return;
  }
  const Vec2 limited = glm::clamp(screen, Vec2(-kCoordinateLimit), Vec2(kCoordinateLimit));
  pendingPointer.push_back({.phase = phase, .position = limited});
}

// Pointer events that do not fit this frame stay queued in order. Down, Move, Up, Down is spread
// over three frames: Down and Move, then Up, then the second Down.
void Input::BeginFrame() {
  frameEvents.clear();
  pressedThisFrame = false;
  releasedThisFrame = false;
  bool changedButton = false;
  while (!pendingPointer.empty() && Apply(pendingPointer.front(), changedButton)) pendingPointer.pop_front();

  frameKeys.clear();
  frameKeys.insert(pendingKeys.begin(), pendingKeys.end());
  pendingKeys.clear();
  frameEdits = std::move(pendingEdits);
  pendingEdits.clear();
}

bool Input::Apply(const PointerEvent& event, bool& changedButton) {
  const bool changes = (event.phase == PointerPhase::Down && !held) || (event.phase == PointerPhase::Up && held);
  // Decided before any state is written, because the same event is applied again next frame.
  if (changes && changedButton) return false;
  if (event.phase == PointerPhase::Up && !held) return true;  // a release without a press
  position = event.position;
  known = true;
  if (!changes) {
    // A move, or a second press while held (a touch reported twice): the pointer just moves.
    frameEvents.push_back({.phase = PointerPhase::Move, .position = position});
    return true;
  }
  changedButton = true;
  held = event.phase == PointerPhase::Down;
  pressedThisFrame = held;
  releasedThisFrame = !held;
  // Only a real press sets this; a repeated press while held moves the pointer but keeps the place
  // where the hold began.
  if (held) pressPosition = position;
  frameEvents.push_back(event);
  return true;
}

bool Input::GetKeyDown(std::string_view key) const { return frameKeys.contains(LowerCase(key)); }

}  // namespace platform

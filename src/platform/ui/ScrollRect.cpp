/*
 * Moves a content rectangle behind a view by dragging, coasting and springing back. Content and
 * view are compared as bounds in the view's local space, and OutOfBounds gives the shift that
 * would bring the content back to its limits. Drag notices place the content directly, while
 * LateUpdate measures the drag's speed and, once the drag is over, lets the content coast on it.
 * Dragging, coasting and SetNormalizedPosition all go through SetContentPosition, which holds
 * locked axes still and reports changes.
 */
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {
// Resistance felt when content is pulled past its end: it moves less the farther it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // Approaches the view size but never reaches it: in a view of 100, a pull of 100 shows as about
  // 35 and a pull of 200 as about 52.
  const float magnitude = (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
  return std::copysign(magnitude, overStretching);
}

// A critically damped spring from current towards target over about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // A floor above zero keeps the division below valid.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x), the spring's decay over this step.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the target; landing on it with no speed prevents a swing
  // to the other side.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    speed = 0.0f;
  }
  return output;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* view = viewport.Get()) return view;
  return GetObject().GetComponent<RectTransform>();
}

void ScrollRect::SetVelocity(Vec2 value) {
  // A non-finite speed would carry over into the content's position, so the old velocity is kept
  // instead.
  if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
    GetLog().Warning("ScrollRect: non-finite velocity refused");
    return;
  }
  velocity = value;
}

// Used as a factor and as a test: 0 cancels movement on a locked axis.
Vec2 ScrollRect::AllowedAxes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const RectTransform* view = ViewRect();
  if (!view) return {};
  const Rect r = view->LocalRect();
  return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* view = ViewRect();
  const RectTransform* moved = content.Get();
  if (!view || !moved) return {};
  // Goes through screen space, so differing scales or turns of content and view are accounted for.
  const Affine2 toView = view->LocalToScreen().Inverse().Then(moved->LocalToScreen());
  const Rect r = moved->LocalRect();
  Bounds bounds{toView.Apply({r.x, r.y}), toView.Apply({r.x, r.y})};
  for (const Vec2 corner : {Vec2(r.x + r.width, r.y), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y + r.height)}) {
    const Vec2 p = toView.Apply(corner);
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
  // Content smaller than the view counts as view-sized, grown about its pivot.
  const Bounds view2 = ViewBounds();
  // A view 300 high with content 100 high leaves an excess of 200; with pivot y at 1 it all goes
  // below, so short content rests at the top.
  const Vec2 excess = glm::max((view2.max - view2.min) - (bounds.max - bounds.min), Vec2(0.0f));
  const Vec2 pivot = moved->Pivot();
  bounds.min -= excess * pivot;
  bounds.max += excess * (Vec2(1.0f) - pivot);
  return bounds;
}

Vec2 ScrollRect::OutOfBounds(Vec2 contentDelta) const {
  if (movementType == MovementType::Unrestricted) return Vec2(0.0f);
  const Bounds view = ViewBounds();
  Bounds now = ContentBounds();
  now.min += contentDelta;
  now.max += contentDelta;
  Vec2 offset{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    if (AllowedAxes()[axis] == 0.0f) continue;
    // With the view from -150 to 150 and the content moved to -100 to 500, the offset is -50. Both
    // ends can't fall short at once, because ContentBounds makes the content at least as large as
    // the view.
    if (now.min[axis] > view.min[axis]) {
      offset[axis] = view.min[axis] - now.min[axis];
    } else if (now.max[axis] < view.max[axis]) {
      offset[axis] = view.max[axis] - now.max[axis];
    }
  }
  return offset;
}

Vec2 ScrollRect::ContentPosition() const {
  const RectTransform* moved = content.Get();
  return moved ? moved->AnchoredPosition() : Vec2(0.0f);
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* moved = content.Get();
  if (!moved) return;
  const Vec2 old = moved->AnchoredPosition();
  if (!horizontal) position.x = old.x;
  if (!vertical) position.y = old.y;
  // Setting the same position again sends no notice.
  if (position == old) return;
  moved->SetAnchoredPosition(position);
  // Invoked after the move, so listeners see the content in its new place.
  onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::PointerInView(Vec2 screen) const {
  const RectTransform* view = ViewRect();
  return view ? view->ScreenToLocal(screen) : screen;
}

void ScrollRect::OnPotentialDrag(const PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  if (!content) return;
  dragging = true;
  // From the press, so the content stays under the finger through the drag threshold.
  pointerStart = PointerInView(data.pressPosition);
  contentStart = ContentPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!dragging || !content) return;
  // Worked out from the start of the drag, not added up move by move, so after a pull past the end
  // the content meets the finger again on the way back.
  Vec2 position = contentStart + (PointerInView(data.position) - pointerStart) * AllowedAxes();
  // The bounds describe the content where it is now, so the wanted position is passed as a
  // difference from that.
  const Vec2 offset = OutOfBounds(position - ContentPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
      // The line above put the content at its limit; this lets part of the pull through again. For
      // an offset of -100 in a view of 100, it ends about 35 past the limit.
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], view.max[axis] - view.min[axis]);
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging = false; }

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = DeltaTime();
  // Written this way round to turn away a NaN as well as zero; the speed measurement divides by
  // dt.
  if (!(dt > 0.0f)) return;
  if (!dragging) Coast(dt);
  if (dragging && inertia) TrackDragVelocity(dt);
  // Recorded after any coasting, so the next measurement covers only movement since this frame.
  previousPosition = ContentPosition();
  havePrevious = true;
}

void ScrollRect::Coast(float dt) {
  const Vec2 offset = OutOfBounds(Vec2(0.0f));
  // At rest and within bounds there is nothing to do.
  if (offset == Vec2(0.0f) && velocity == Vec2(0.0f)) return;
  const Vec2 start = ContentPosition();
  Vec2 position = start;
  for (int axis = 0; axis < 2; ++axis) {
    const bool moves = AllowedAxes()[axis] != 0.0f;
    if (moves && movementType == MovementType::Elastic && offset[axis] != 0.0f) {
      float speed = velocity[axis];
      // The spring starts from the coasting speed, so content that runs past its end slows and
      // returns without a jerk.
      position[axis] = SmoothDamp(start[axis], start[axis] + offset[axis], speed, elasticity, dt);
      velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
    } else if (moves && inertia) {
      // Raising the rate to dt makes the slowdown independent of the frame rate: at a rate of 0.1,
      // a speed of 1000 falls to 100 after one second, however many frames that took.
      velocity[axis] *= std::pow(decelerationRate, dt);
      // The decay alone would never reach zero, so speeds below 1 unit a second are cut off.
      if (std::abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
      position[axis] += velocity[axis] * dt;
    } else {
      velocity[axis] = 0.0f;
    }
  }
  // The content hasn't moved yet, so the step is passed as a difference from the start.
  if (movementType == MovementType::Clamped) position += OutOfBounds(position - start);
  SetContentPosition(position);
}

void ScrollRect::TrackDragVelocity(float dt) {
  if (!havePrevious) return;
  const Vec2 measured = (ContentPosition() - previousPosition) / dt;
  // Blends towards the measured speed, which smooths out uneven moves: at dt 0.02 a measured 500
  // lifts a velocity of 0 to 100. Holding the finger still lets it fade before release, and the
  // cap at 1 stops a long frame from overshooting.
  velocity += (measured - velocity) * std::min(1.0f, dt * 10.0f);
}

Vec2 ScrollRect::NormalizedPosition() const {
  const Bounds view = ViewBounds();
  const Bounds held = ContentBounds();
  Vec2 normalized{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = (held.max[axis] - held.min[axis]) - (view.max[axis] - view.min[axis]);
    // Nothing is hidden when the content fits, and dividing by it would fail, so the result is
    // just one end or the other.
    if (hidden <= 0.0f) {
      normalized[axis] = view.min[axis] > held.min[axis] ? 1.0f : 0.0f;
    } else {
      // 0 shows the left or bottom end, 1 the right or top. A view from -150 to 150 over content
      // from -350 to 250 hides 300 and gives 200 / 300, about 0.67.
      normalized[axis] = (view.min[axis] - held.min[axis]) / hidden;
    }
  }
  return normalized;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    GetLog().Warning("ScrollRect: non-finite position refused");
    return;
  }
  const Bounds view = ViewBounds();
  const Bounds held = ContentBounds();
  Vec2 target = ContentPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = (held.max[axis] - held.min[axis]) - (view.max[axis] - view.min[axis]);
    // The reverse of NormalizedPosition: with 300 hidden and the view's lower edge at -150,
    // position 1 puts the content's lower edge at -450, which lines up the upper edges.
    const float wantedMin = view.min[axis] - position[axis] * hidden;
    target[axis] += wantedMin - held.min[axis];
  }
  SetContentPosition(target);
}

}  // namespace platform

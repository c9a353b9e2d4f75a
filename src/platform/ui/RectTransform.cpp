/*
 * Keeps a widget's anchored position and its Transform's local position in step, and maps its
 * rectangle to the screen. Setters first call SyncFromTransform, which takes in a move made
 * through the Transform, then change their value and call WriteTransform. Sizes and anchor points
 * are worked out from the parent on demand, so a parent's change shows up at the next sync. Screen
 * mapping climbs from parent to parent until it meets a canvas or runs out of parent rectangles.
 */
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/DeviceServices.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"

namespace platform {

namespace {
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return a + (b - a) * t; }

// The screen as the parent of a widget that has none: y up, origin bottom left, scale 1.
Affine2 ScreenFrame(Vec2 screenSize) { return {{1.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, screenSize.y}}; }
}  // namespace

// Although const, this may update the stored position and the Transform.
Vec2 RectTransform::AnchoredPosition() const {
  SyncFromTransform();
  return anchoredPosition;
}

void RectTransform::SetAnchorMin(Vec2 value) { SetAnchors(value, anchorMax); }
void RectTransform::SetAnchorMax(Vec2 value) { SetAnchors(anchorMin, value); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // A pending Transform move must be taken in before the anchors change. The anchored position is
  // then kept, so the widget moves along with its anchor point.
  SyncFromTransform();
  anchorMin = min;
  anchorMax = max;
  WriteTransform();
}

void RectTransform::SetPivot(Vec2 value) {
  SyncFromTransform();
  // The anchored position belongs to the pivot, so the rectangle shifts around it: at width 100
  // with both anchors on one point, going from pivot x 0.5 to 0 moves the left edge from -50 to 0.
  pivot = value;
  WriteTransform();
}

void RectTransform::SetSizeDelta(Vec2 value) {
  SyncFromTransform();
  sizeDelta = value;
  WriteTransform();
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
  SyncFromTransform();
  anchoredPosition = value;
  WriteTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int i = axis == RectAxis::Horizontal ? 0 : 1;
  Vec2 delta = sizeDelta;
  // Size() minus sizeDelta is what the anchors span. With a span of 400 and a wanted size of 300,
  // the delta becomes -100.
  delta[i] = size - (Size()[i] - sizeDelta[i]);
  SetSizeDelta(delta);
}

RectTransform* RectTransform::ParentRect() const {
  // A canvas starts its own layout, so a rectangle above it is ignored.
  if (GetObject().GetComponent<Canvas>()) return nullptr;
  GameObject* parent = GetObject().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  // The search begins at the object itself and stops at the nearest canvas.
  for (GameObject* o = &GetObject(); o; o = o->Parent()) {
    if (Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

namespace {
Rect ParentLocalRect(const RectTransform& rect, Vec2 screenSize) {
  if (const RectTransform* parent = rect.ParentRect()) return parent->LocalRect();
  return {0.0f, 0.0f, screenSize.x, screenSize.y};
}
}  // namespace

Vec2 RectTransform::Size() const {
  // A canvas is as big as the screen it scales to, whatever its anchors say.
  if (const Canvas* canvas = GetObject().GetComponent<Canvas>()) return canvas->CanvasSize();
  const Rect parent = ParentLocalRect(*this, Services().input.ScreenSize());
  // Anchors 0 and 1 in a parent 400 wide with a size delta of -20 give a width of 380.
  return Vec2(parent.width, parent.height) * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
  const Vec2 size = Size();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
  const Rect parent = ParentLocalRect(*this, Services().input.ScreenSize());
  // With spread anchors, the pivot picks the point between them. In a parent 400 wide with a
  // centred pivot (x from -200), anchors 0 and 1 and a pivot of 0.25 give -200 + 100 = -100.
  const Vec2 anchorPoint = Lerp(anchorMin, anchorMax, pivot);
  return Vec2(parent.x, parent.y) + Vec2(parent.width, parent.height) * anchorPoint;
}

void RectTransform::SyncFromTransform() const {
  const Vec3 local = GetTransform().LocalPosition();
  // A difference from the last written value means the Transform was moved directly. The offset is
  // measured from the reference of that last write, so a parent's resize isn't mistaken for a
  // move: last reference 0, Transform set to 30, reference now 50 gives anchored position 30 and
  // local position 80.
  if (local.x != writtenLocal.x || local.y != writtenLocal.y) {
    anchoredPosition = Vec2(local.x, local.y) - writtenReference;
  }
  WriteTransform();
}

void RectTransform::WriteTransform() const {
  const Vec2 reference = AnchorReference();
  const Vec2 local = reference + anchoredPosition;
  Transform& transform = GetTransform();
  const Vec3 old = transform.LocalPosition();
  // Writes only on a real change, and leaves z as it was.
  if (old.x != local.x || old.y != local.y) transform.SetLocalPosition({local.x, local.y, old.z});
  writtenLocal = local;
  writtenReference = reference;
}

Affine2 RectTransform::LocalToParent() const {
  SyncFromTransform();
  const Transform& transform = GetTransform();
  // Only the turn within the widget's plane counts, read from where the local x axis ends up.
  const Vec3 turnedX = transform.LocalRotation() * Vec3(1.0f, 0.0f, 0.0f);
  const float angle = std::atan2(turnedX.y, turnedX.x);
  const Vec2 direction{std::cos(angle), std::sin(angle)};
  const Vec2 normal{-direction.y, direction.x};
  const Vec3 scale = transform.LocalScale();
  // SyncFromTransform has just refreshed writtenLocal, so it holds the current position.
  return {direction * scale.x, normal * scale.y, writtenLocal};
}

Affine2 RectTransform::LocalToScreen() const {
  if (Canvas* canvas = GetObject().GetComponent<Canvas>()) return canvas->CanvasToScreen();
  // The widget's own step applies first, then the parent's way to the screen.
  if (const RectTransform* parent = ParentRect()) return parent->LocalToScreen().Then(LocalToParent());
  return ScreenFrame(Services().input.ScreenSize()).Then(LocalToParent());
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const { return LocalToScreen().Inverse().Apply(screen); }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return false;
  return LocalRect().Contains(ScreenToLocal(screen));
}

ScreenBox RectTransform::ScreenPlacement() const {
  const Affine2 toScreen = LocalToScreen();
  const Rect local = LocalRect();
  // Mapping the centre, not the pivot, keeps the box right when the widget turns about an
  // off-centre pivot.
  const Vec2 centre = toScreen.Apply(local.Center());
  const Vec2 size{local.width * glm::length(toScreen.xAxis), local.height * glm::length(toScreen.yAxis)};
  const float degrees = std::atan2(toScreen.xAxis.y, toScreen.xAxis.x) * kRadToDeg;
  return {{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}, degrees};
}

Rect RectTransform::ScreenBounds() const {
  const Affine2 toScreen = LocalToScreen();
  const Rect r = LocalRect();
  // All four corners are needed once the widget is turned: a 100 by 100 square at 45 degrees fills
  // about 141 by 141.
  const Vec2 corners[] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.x + r.width, r.y}),
                          toScreen.Apply({r.x, r.y + r.height}), toScreen.Apply({r.x + r.width, r.y + r.height})};
  Vec2 low = corners[0];
  Vec2 high = corners[0];
  for (const Vec2& c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace platform

/*
 * Draws a widget tree and finds the graphic under a screen point, with both working from the same
 * scale and layout. DrawScreen and Raycast first call PrepareLayout, which sizes the root
 * rectangle and lays out the grids, and then walk the tree: drawing runs from back to front, hit
 * testing from front to back. The screen size and safe area come from the shared Input, so drawing
 * and pointer positions agree.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/DeviceServices.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace platform {

namespace {
// The clip a scroll view puts around its children, if any.
const RectTransform* ClipOf(const GameObject& object) {
  const ScrollRect* scroll = object.GetComponent<ScrollRect>();
  if (!scroll || !scroll->Enabled() || !scroll->clipContent) return nullptr;
  return scroll->ViewRect();
}

bool Shown(const GameObject& object) { return object.ActiveSelf() && !object.IsDestroyed(); }

// An object's own graphics are drawn before its children, so children and later siblings appear on
// top. A child with its own Canvas is left out, together with everything below it. The clip
// surrounds the children only, and each push is matched by a pop.
void DrawTree(const GameObject& object, Painter& painter, float scale) {
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->Enabled() && !graphic->IsDestroyed()) graphic->Draw(painter, scale);
  }
  const RectTransform* clip = ClipOf(object);
  if (clip) painter.PushClip(clip->ScreenBounds());
  for (const auto& child : object.Children()) {
    if (Shown(*child) && !child->GetComponent<Canvas>()) DrawTree(*child, painter, scale);
  }
  if (clip) painter.PopClip();
}

// Searches in the reverse of DrawTree's order, so the first hit is the one drawn on top. A point
// outside the clip rules out the children, but the object's own graphics can still be hit.
Graphic* HitTree(const GameObject& object, Vec2 screen) {
  const RectTransform* clip = ClipOf(object);
  if (!clip || clip->ContainsScreenPoint(screen)) {
    const auto& children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (!Shown(**it) || (*it)->GetComponent<Canvas>()) continue;
      if (Graphic* hit = HitTree(**it, screen)) return hit;
    }
  }
  const auto& components = object.Components();
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    auto* graphic = dynamic_cast<Graphic*>(it->get());
    if (graphic && graphic->Enabled() && !graphic->IsDestroyed() && graphic->raycastTarget &&
        graphic->HitTest(screen)) {
      return graphic;
    }
  }
  return nullptr;
}
}  // namespace

void Canvas::Awake() {
  if (!GetObject().GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

Vec2 Canvas::ScreenSize() const {
  const Input& input = Services().input;
  const ScreenInsets safe = input.SafeArea();
  return input.ScreenSize() - Vec2(safe.left + safe.right, safe.top + safe.bottom);
}

Vec2 Canvas::SafeOrigin() const {
  const ScreenInsets safe = Services().input.SafeArea();
  return {safe.left, safe.top};
}

// With a 1280x720 reference on a 1600x720 safe area, expand takes min(1.25, 1) = 1, so the canvas
// is 1600x720 units. Without expand, a 2560x720 area has logs 1 and 0; a match of 0.5 gives 2^0.5,
// about 1.41.
float Canvas::ScaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const Vec2 screen = ScreenSize();
  if (expand) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  const float widthLog = std::log2(screen.x / referenceResolution.x);
  const float heightLog = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(widthLog + (heightLog - widthLog) * match);
}

Vec2 Canvas::CanvasSize() const { return ScreenSize() / ScaleFactor(); }

Affine2 Canvas::CanvasToScreen() const {
  const float scale = ScaleFactor();
  const Vec2 screen = ScreenSize();
  Vec2 low = -CanvasSize() * 0.5f;
  if (const RectTransform* rect = GetObject().GetComponent<RectTransform>()) {
    const Rect local = rect->LocalRect();
    low = {local.x, local.y};
  }
  const Vec2 origin = SafeOrigin();
  // Canvas y points up and screen y down, hence the negative scale. The shift puts the rectangle's
  // low corner at the bottom left of the safe area.
  return {{scale, 0.0f}, {0.0f, -scale}, {origin.x - low.x * scale, origin.y + screen.y + low.y * scale}};
}

void Canvas::PrepareLayout() {
  if (RectTransform* rect = GetObject().GetComponent<RectTransform>()) {
    // The root is sized before the grids run, since their rectangles may depend on it.
    const Vec2 size = CanvasSize();
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
  }
  for (GridLayoutGroup* grid : GetObject().GetComponentsInChildren<GridLayoutGroup>()) {
    if (grid->Enabled()) grid->LayoutNow();
  }
}

void Canvas::DrawScreen(Painter& painter) {
  // The pointer and the layout refer to the screen the widgets are drawn on.
  Input& input = Services().input;
  // This comes before the layout, because ScaleFactor and CanvasSize read the size held by Input.
  if (painter.Size() != input.ScreenSize()) input.SetScreenSize(painter.Size());
  PrepareLayout();
  DrawTree(GetObject(), painter, ScaleFactor());
}

Graphic* Canvas::Raycast(Vec2 screen) {
  if (!IsActiveAndEnabled() || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return nullptr;
  PrepareLayout();
  return HitTree(GetObject(), screen);
}

}  // namespace platform

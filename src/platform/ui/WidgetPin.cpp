#include "platform/ui/WidgetPin.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {
// The centre a box of `size` may take so that it lies wholly inside `area` (its middle when the
// area is the smaller).
Vec2 KeptInside(Vec2 centre, Vec2 size, const Rect& area) {
  const auto keep = [](float at, float half, float low, float length) {
    return std::clamp(at, low + half, std::max(low + half, low + length - half));
  };
  return {keep(centre.x, 0.5f * size.x, area.x, area.width), keep(centre.y, 0.5f * size.y, area.y, area.height)};
}
}  // namespace

// Only a widget inside another rectangle can be held inside it.
RectTransform* WidgetPin::Layout() const {
  RectTransform* rect = widget.Get();
  return rect && rect->ParentRect() ? rect : nullptr;
}

void WidgetPin::Follow(const Camera& camera, RectTransform& layout) {
  const RectTransform& parent = *layout.ParentRect();
  const Rect box = layout.ScreenBounds();
  const Vec2 wanted = KeptInside(camera.WorldToScreen(GetTransform().Position() + offset), {box.width, box.height},
                                 parent.ScreenBounds());
  layout.SetAnchoredPosition(layout.AnchoredPosition() + parent.ScreenToLocal(wanted) -
                             parent.ScreenToLocal(box.Center()));
}

}  // namespace platform

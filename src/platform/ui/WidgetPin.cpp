#include "platform/ui/WidgetPin.hpp"

#include <algorithm>

#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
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

void WidgetPin::Start() { Follow(); }

void WidgetPin::LateUpdate() { Follow(); }

// Again only when the screen changes shape or safe area: neither the table nor the layout moves
// otherwise.
void WidgetPin::Follow() {
  RectTransform* rect = widget.Get();
  const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
  Camera* camera = Camera::Main(GetScene());
  if (!parent || !camera) return;
  const Input& input = GetApp().GetInput();
  if (!shape.Changed(input)) return;
  camera->screenSize = input.ScreenSize();
  if (Canvas* canvas = rect->RootCanvas()) canvas->PrepareLayout();
  const Rect box = rect->ScreenBounds();
  const Vec2 wanted = KeptInside(camera->WorldToScreen(GetTransform().Position() + offset), {box.width, box.height},
                                 parent->ScreenBounds());
  rect->SetAnchoredPosition(rect->AnchoredPosition() + parent->ScreenToLocal(wanted) -
                            parent->ScreenToLocal(box.Center()));
}

}  // namespace platform

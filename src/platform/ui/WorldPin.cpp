/*
 * Lays a world object over a rectangle of the interface: the rectangle's screen centre becomes a
 * world point and its screen width a scale. Start and LateUpdate run the same step, which returns
 * early while the screen size and safe area equal those it last handled.
 */
#include "platform/ui/WorldPin.hpp"

#include <array>

#include "platform/core/DeviceServices.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

void WorldPin::Start() { Follow(); }

void WorldPin::LateUpdate() { Follow(); }

// Again only when the screen changes shape or safe area: the layout does not move otherwise.
void WorldPin::Follow() {
  const RectTransform* rect = place.Get();
  Camera* camera = Camera::Main(GetScene());
  // Returning before the shape is stored lets a later frame try again.
  if (!rect || !camera || worldSize <= 0.0f) return;
  const Input& input = Services().input;
  const ScreenInsets safe = input.SafeArea();
  const std::array<float, 6> shape{input.ScreenSize().x, input.ScreenSize().y, safe.left, safe.top,
                                   safe.right,           safe.bottom};
  if (followed && shape == followedShape) return;
  followed = true;
  followedShape = shape;
  // The camera's size and the canvas layout must be current before the box is read.
  camera->screenSize = input.ScreenSize();
  if (Canvas* canvas = rect->RootCanvas()) canvas->PrepareLayout();
  const Rect box = rect->ScreenBounds();
  const Vec3 centre = camera->ScreenToWorld({box.x + box.width * 0.5f, box.y + box.height * 0.5f});
  Transform& transform = GetTransform();
  transform.SetPosition({centre.x, transform.Position().y, centre.z});
  // A box 200 pixels wide at 100 pixels per unit spans 2 world units; with worldSize 4 the scale
  // is 0.5.
  transform.SetLocalScale(Vec3(box.width / camera->PixelsPerUnit() / worldSize));
}

}  // namespace platform

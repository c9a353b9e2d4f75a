#include "platform/ui/WorldPin.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

RectTransform* WorldPin::Layout() const { return worldSize > 0.0f ? place.Get() : nullptr; }

void WorldPin::Follow(const Camera& camera, RectTransform& layout) {
  const Rect box = layout.ScreenBounds();
  const Vec3 centre = camera.ScreenToWorld(box.Center());
  Transform& transform = GetTransform();
  transform.SetPosition({centre.x, transform.Position().y, centre.z});
  transform.SetLocalScale(Vec3(box.width / camera.PixelsPerUnit() / worldSize));
}

}  // namespace platform

/*
 * Compares the screen's shape with the one last followed and, when it differs, readies camera and
 * canvas before calling Follow.
 */
#include "platform/ui/ScreenFollower.hpp"

#include "platform/core/DeviceServices.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

void ScreenFollower::Start() { FollowIfChanged(); }

void ScreenFollower::LateUpdate() { FollowIfChanged(); }

// The shape first: it is compared on every frame, and finding the camera walks the scene.
void ScreenFollower::FollowIfChanged() {
  const Input& input = Services().input;
  const ScreenInsets safe = input.SafeArea();
  const std::array<float, 6> shape{input.ScreenSize().x, input.ScreenSize().y, safe.left, safe.top,
                                   safe.right,           safe.bottom};
  if (followed && shape == followedShape) return;
  RectTransform* layout = Layout();
  Camera* camera = Camera::Main(GetScene());
  // Returns before the shape is stored, so a missing layout or camera is looked for again next
  // frame.
  if (!layout || !camera) return;
  followed = true;
  followedShape = shape;
  camera->screenSize = input.ScreenSize();
  // Laid out before Follow, which may read widget rectangles that depend on the new screen size.
  if (Canvas* canvas = layout->RootCanvas()) canvas->PrepareLayout();
  Follow(*camera, *layout);
}

}  // namespace platform

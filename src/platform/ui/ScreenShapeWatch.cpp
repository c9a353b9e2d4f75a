/*
 * Compares the screen's size and safe area with the last ones seen.
 */
#include "platform/ui/ScreenShapeWatch.hpp"

#include "platform/input/Input.hpp"

namespace platform {

bool ScreenShapeWatch::Changed(const Input& input) {
  const Vec2 size = input.ScreenSize();
  const ScreenInsets safe = input.SafeArea();
  const std::array<float, 6> shape{size.x, size.y, safe.left, safe.top, safe.right, safe.bottom};
  if (seen && shape == seenShape) return false;
  seen = true;
  // Storing the shape uses up the change, so each follower needs its own watch.
  seenShape = shape;
  return true;
}

}  // namespace platform

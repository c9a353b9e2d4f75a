#pragma once
// A table at the break as the player sees it in a match: the racked balls with their shadows,
// the cue drawn back behind the cue ball, the guide line, ghost ball and prediction lines, and
// the match screen around it (player panels with avatars and racks, shot clock, pot, power bar,
// spin ball, buttons, balance and frame rate). It draws every kind of picture the game uses, so
// it is the scene the screenshots and the drawing benchmark look at.
#include "platform/core/VecMath.hpp"

namespace platform {
class Scene;
}  // namespace platform

namespace scenes {

class ShowcaseScene {
 public:
  static constexpr float kPixelsPerUnit = 87.0f;
  static constexpr platform::Vec3 kCameraPosition{0.0f, 20.0f, 0.45f};

  static void Build(platform::Scene& scene);
};

}  // namespace scenes

#pragma once
// The arithmetic of aiming, free of any scene: the heading of the guide line, turning a point
// about the cue ball, and the launch velocity.
#include "platform/core/VecMath.hpp"

namespace shot {

class AimGeometry {
 public:
  AimGeometry() = delete;

  // Heading in the table plane, degrees counter-clockwise from +x towards +z.
  static float HeadingDegrees(platform::Vec3 from, platform::Vec3 to);

  // Horizontal speed `magnitude` from the cue ball towards the ghost ball; the vertical velocity
  // is the body's own. Coinciding centres give no horizontal speed.
  static platform::Vec3 LaunchVelocity(platform::Vec3 cueBall, platform::Vec3 ghostBall, float magnitude,
                                       float verticalVelocity);

  // `point` turned by `degrees` about `centre` in the table plane (counter-clockwise seen as
  // HeadingDegrees counts); its height is kept.
  static platform::Vec3 TurnedAbout(platform::Vec3 centre, platform::Vec3 point, float degrees);
};

}  // namespace shot

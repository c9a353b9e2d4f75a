#pragma once
// The arithmetic of aiming, free of any scene: the heading of the guide line, the orbit of a
// ghost ball snapped onto an object ball, and the launch velocity.
#include "platform/core/VecMath.hpp"

namespace shot {

class AimGeometry {
 public:
  AimGeometry() = delete;

  // Heading in the table plane, degrees counter-clockwise from +x towards +z.
  static float HeadingDegrees(platform::Vec3 from, platform::Vec3 to);

  // How far the snapped ghost ball at `circleDegrees` on its contact circle turns (degrees) for
  // one frame's pointer move from `previous` to `current`: ten degrees per unit of travel along
  // the circle's tangent, so the ghost goes round the way the pointer moves; travel towards or
  // away from the ball turns nothing.
  static float OrbitTurnDegrees(platform::Vec3 previous, platform::Vec3 current, float circleDegrees);

  // A point on the contact circle about `centre` at `degrees`, at height `height`.
  static platform::Vec3 PointOnCircle(platform::Vec3 centre, float radius, float degrees, float height);

  // Horizontal speed `magnitude` from the cue ball towards the ghost ball; the vertical velocity
  // is the body's own. Coinciding centres give no horizontal speed.
  static platform::Vec3 LaunchVelocity(platform::Vec3 cueBall, platform::Vec3 ghostBall, float magnitude,
                                       float verticalVelocity);

  // `point` turned by `degrees` about `centre` in the table plane (counter-clockwise seen as
  // HeadingDegrees counts); its height is kept.
  static platform::Vec3 TurnedAbout(platform::Vec3 centre, platform::Vec3 point, float degrees);

  static constexpr float kOrbitDegreesPerUnit = 10.0f;
};

}  // namespace shot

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

  // How far the snapped ghost ball turns (degrees) for one frame's pointer move from `previous`
  // to `current`: ten degrees per unit of travel, positive for a move towards +x.
  static float OrbitTurnDegrees(platform::Vec3 previous, platform::Vec3 current);

  // A point on the contact circle about `centre` at `degrees`, at height `height`.
  static platform::Vec3 PointOnCircle(platform::Vec3 centre, float radius, float degrees, float height);

  // Horizontal speed `magnitude` from the cue ball towards the ghost ball; the vertical velocity
  // is the body's own. Coinciding centres give no horizontal speed.
  static platform::Vec3 LaunchVelocity(platform::Vec3 cueBall, platform::Vec3 ghostBall, float magnitude,
                                       float verticalVelocity);

  // `point` turned by `degrees` about `centre` in the table plane (counter-clockwise seen as
  // HeadingDegrees counts); its height is kept.
  static platform::Vec3 TurnedAbout(platform::Vec3 centre, platform::Vec3 point, float degrees);
  // Where the line from `from` towards `towards` first meets the circle about `centre`, in the
  // table plane at `from`'s height; false when it passes the circle by or it lies behind.
  static bool MeetCircle(platform::Vec3 from, platform::Vec3 towards, platform::Vec3 centre, float radius,
                         platform::Vec3& hit);

  // A snap is released once the pointer has travelled this far from where it began.
  static constexpr float kDetachDistance = 6.0f;
  static constexpr float kOrbitDegreesPerUnit = 10.0f;
};

}  // namespace shot

#pragma once
// One ball as the solver sees it. Double precision; the table plane is x-z, y is up, the cloth is
// at y = 0. Within a motion state the position is a quadratic in time.
#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

enum class BallMotion : std::uint8_t {
  Stationary,
  Spinning,  // turning about the vertical only
  Sliding,
  Rolling,
  Airborne,
  Falling,   // through a pocket's hole
  Pocketed,  // at rest on the catcher's floor
};

struct SolverBall {
  glm::dvec3 position{0.0};
  glm::dvec3 velocity{0.0};
  glm::dvec3 angularVelocity{0.0};
  // Rotation vector turned through since the caller last took it (for the drawn orientation).
  glm::dvec3 turn{0.0};
  BallMotion motion = BallMotion::Stationary;
  double radius = 0.15;
  bool kinematic = false;
  bool collides = true;
  bool present = true;  // false: the slot is unused
  int pocket = 0;       // the hole it fell through, 1-6

  bool OnCloth() const {
    return motion == BallMotion::Stationary || motion == BallMotion::Spinning || motion == BallMotion::Sliding ||
           motion == BallMotion::Rolling;
  }
  bool InPocket() const { return motion == BallMotion::Falling || motion == BallMotion::Pocketed; }
  bool Moving() const { return motion != BallMotion::Stationary && motion != BallMotion::Pocketed; }
};

}  // namespace platform

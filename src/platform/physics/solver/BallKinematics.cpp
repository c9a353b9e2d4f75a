/*
 * Moves one ball in closed form through a state whose acceleration is constant, and switches it to
 * the next state when that one ends. Classify picks the state from height, slip and speed, and the
 * other methods trust that choice. A caller asks NextChange for the time left, takes Acceleration
 * once, calls Advance for no longer than that time, and calls Finish when the time has run out.
 * Finish writes the exact end values that rounding would miss and classifies again. Nothing is
 * stored here between calls: all state lives in the ball.
 */
#include "platform/physics/solver/BallKinematics.hpp"

#include <cmath>
#include <limits>

namespace platform {

namespace {

using glm::dvec3;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Heights within this of resting on the cloth count as on it.
constexpr double kHeightSlack = 1e-9;

double HorizontalLength(dvec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The angular velocity of rolling without slip at velocity v (horizontal part).
dvec3 RollingSpin(dvec3 v, double radius, double verticalSpin) { return {v.z / radius, verticalSpin, -v.x / radius}; }

// Time for a body starting at height y, rising at vy, to fall to height target.
double FallTime(double y, double vy, double target, double g) {
  // The later root of y + vy t - g t^2 / 2 = target. A ball already at the target with no upward
  // speed gives zero, and so does a target it never rises to.
  const double disc = vy * vy + 2.0 * g * (y - target);
  return disc > 0.0 ? (vy + std::sqrt(disc)) / g : 0.0;
}

}  // namespace

dvec3 BallKinematics::ClothSlip(const SolverBall& ball) const {
  const dvec3& v = ball.velocity;
  const dvec3& w = ball.angularVelocity;
  // Velocity of the ball's lowest point, v + w x (0, -radius, 0). RollingSpin is the spin that
  // makes both parts zero, so the two must keep the same signs.
  return {v.x + ball.radius * w.z, 0.0, v.z - ball.radius * w.x};
}

void BallKinematics::Classify(SolverBall& ball) const {
  if (ball.kinematic || ball.InPocket()) return;
  // Height alone is not enough: a ball still at cloth height but just sent upwards must become
  // Airborne, or the lines below would erase its jump.
  if (ball.position.y > ball.radius + kHeightSlack || ball.velocity.y > physics.restSpeed) {
    ball.motion = BallMotion::Airborne;
    return;
  }
  ball.position.y = ball.radius;
  ball.velocity.y = 0.0;
  if (std::abs(ball.angularVelocity.y) < physics.restSpin) ball.angularVelocity.y = 0.0;
  // Slip is tested before speed, so a ball spinning on the spot still slides: at speed 0 with w.z
  // = 10 and radius 0.15 the slip is 1.5, and friction will set it moving.
  const double slip = HorizontalLength(ClothSlip(ball));
  const double speed = HorizontalLength(ball.velocity);
  if (slip > physics.restSpeed) {
    ball.motion = BallMotion::Sliding;
  } else if (speed > physics.restSpeed) {
    // Removes the slip left below restSpeed, so Rolling starts with spin and velocity matching
    // exactly.
    ball.angularVelocity = RollingSpin(ball.velocity, ball.radius, ball.angularVelocity.y);
    ball.motion = BallMotion::Rolling;
  } else {
    ball.velocity = dvec3(0.0);
    ball.angularVelocity = dvec3(0.0, ball.angularVelocity.y, 0.0);
    // The exact comparison works because a vertical spin under restSpin was set to zero above.
    ball.motion = ball.angularVelocity.y != 0.0 ? BallMotion::Spinning : BallMotion::Stationary;
  }
}

double BallKinematics::SpinStopTime(const SolverBall& ball) const {
  if (!ball.OnCloth() || ball.angularVelocity.y == 0.0) return kInfinity;
  return std::abs(ball.angularVelocity.y) / physics.spinDeceleration;
}

double BallKinematics::StateEndTime(const SolverBall& ball, double floorY) const {
  switch (ball.motion) {
    case BallMotion::Sliding:
      // Friction slows the ball at mu g and changes the spin's share of the slip at 2.5 mu g, so
      // slip dies at 3.5 mu g. With the default constants mu g is about 10.3, and a slip of 10
      // lasts about 0.28 s.
      return 2.0 * HorizontalLength(ClothSlip(ball)) / (7.0 * physics.slidingFriction * physics.gravity);
    case BallMotion::Rolling:
      return HorizontalLength(ball.velocity) / (physics.rollingResistance * physics.gravity);
    case BallMotion::Airborne:
      return FallTime(ball.position.y, ball.velocity.y, ball.radius, physics.gravity);
    case BallMotion::Falling:
      return FallTime(ball.position.y, ball.velocity.y, floorY + ball.radius, physics.gravity);
    default:
      return kInfinity;
  }
}

BallChange BallKinematics::NextChange(const SolverBall& ball, double floorY) const {
  if (ball.kinematic) return {kInfinity, false, false};
  const double stateEnd = StateEndTime(ball, floorY);
  const double spinStop = SpinStopTime(ball);
  const double time = std::min(stateEnd, spinStop);
  // Both flags are set when the two times are equal. The test against infinity keeps them false
  // for a ball that never changes.
  return {time, stateEnd == time && time != kInfinity, spinStop == time && time != kInfinity};
}

dvec3 BallKinematics::Acceleration(const SolverBall& ball) const {
  switch (ball.motion) {
    case BallMotion::Sliding: {
      const dvec3 slip = ClothSlip(ball);
      // Slip shrinks along its own line, so this direction holds for the whole slide. The division
      // relies on Classify choosing Sliding only for a slip above restSpeed.
      return slip * (-physics.slidingFriction * physics.gravity / HorizontalLength(slip));
    }
    case BallMotion::Rolling:
      return ball.velocity * (-physics.rollingResistance * physics.gravity / HorizontalLength(ball.velocity));
    case BallMotion::Airborne:
    case BallMotion::Falling:
      return {0.0, -physics.gravity, 0.0};
    default:
      return dvec3(0.0);
  }
}

void BallKinematics::AdvanceSpin(SolverBall& ball, double dt) const {
  const double w = ball.angularVelocity.y;
  if (w == 0.0) return;
  // Nothing stops the spin at zero: a dt beyond the spin's stop time would turn it the other way.
  // From 5 rad/s, 0.1 s at 10.9 leaves 3.91 and turns the ball by 0.4455.
  const double alpha = w > 0.0 ? -physics.spinDeceleration : physics.spinDeceleration;
  ball.turn.y += w * dt + 0.5 * alpha * dt * dt;
  ball.angularVelocity.y = w + alpha * dt;
}

void BallKinematics::Advance(SolverBall& ball, double dt, dvec3 a) const {
  if (dt <= 0.0 || ball.kinematic || !ball.Moving()) return;
  const dvec3 shift = ball.velocity * dt + a * (0.5 * dt * dt);
  switch (ball.motion) {
    case BallMotion::Sliding: {
      // Friction at the contact, against the slip, turns the ball about the horizontal axis across it.
      const dvec3 alpha = dvec3{-a.z, 0.0, a.x} * (2.5 / ball.radius);
      // Horizontal part only, since AdvanceSpin adds the vertical turn. The turn must be added
      // before the spin changes, as it uses the starting spin.
      const dvec3 w0{ball.angularVelocity.x, 0.0, ball.angularVelocity.z};
      ball.turn += w0 * dt + alpha * (0.5 * dt * dt);
      ball.angularVelocity.x += alpha.x * dt;
      ball.angularVelocity.z += alpha.z * dt;
      AdvanceSpin(ball, dt);
      break;
    }
    case BallMotion::Rolling:
      // The turn comes from the distance covered, so the drawn ball rolls exactly as far as it
      // moves even while slowing.
      ball.turn += dvec3(shift.z, 0.0, -shift.x) / ball.radius;
      AdvanceSpin(ball, dt);
      break;
    case BallMotion::Spinning:
      AdvanceSpin(ball, dt);
      break;
    default:
      ball.turn += ball.angularVelocity * dt;
      break;
  }
  ball.position += shift;
  ball.velocity += a * dt;
  if (ball.motion == BallMotion::Rolling) {
    ball.angularVelocity = RollingSpin(ball.velocity, ball.radius, ball.angularVelocity.y);
  }
}

void BallKinematics::Finish(SolverBall& ball, const BallChange& change, double floorY) const {
  if (change.spinStops) ball.angularVelocity.y = 0.0;
  if (change.stateEnds) {
    switch (ball.motion) {
      case BallMotion::Sliding:
        // At the end of a slide the slip is zero but for rounding. Setting the spin exactly lets
        // Classify see Rolling, not another tiny slide.
        ball.angularVelocity = RollingSpin(ball.velocity, ball.radius, ball.angularVelocity.y);
        break;
      case BallMotion::Rolling:
        ball.velocity = dvec3(0.0);
        ball.angularVelocity = dvec3(0.0, ball.angularVelocity.y, 0.0);
        break;
      case BallMotion::Airborne: {
        ball.position.y = ball.radius;
        const double rebound = -ball.velocity.y * physics.tableRestitution;
        // The rebound, not the landing speed, is compared: with restitution 0.5 a landing at 0.8
        // hops on at 0.4, while one at 0.5 would give 0.25 and stays down.
        ball.velocity.y = rebound > physics.hopEndSpeed ? rebound : 0.0;
        if (ball.velocity.y > 0.0) return;
        break;
      }
      case BallMotion::Falling:
        ball.position.y = floorY + ball.radius;
        ball.velocity = dvec3(0.0);
        ball.angularVelocity = dvec3(0.0);
        ball.motion = BallMotion::Pocketed;
        return;
      default:
        break;
    }
  }
  Classify(ball);
}

double BallKinematics::Energy(const SolverBall& ball) const {
  if (!ball.present || ball.kinematic) return 0.0;
  const double linear = 0.5 * physics.mass * glm::dot(ball.velocity, ball.velocity);
  const double angular = 0.5 * physics.Inertia() * glm::dot(ball.angularVelocity, ball.angularVelocity);
  // Height counts from resting on the cloth, so a ball below that level has negative potential
  // energy.
  const double height = physics.mass * physics.gravity * (ball.position.y - ball.radius);
  return linear + angular + height;
}

}  // namespace platform

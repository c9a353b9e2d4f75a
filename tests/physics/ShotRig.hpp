#pragma once
// Set-ups for solver shots in SI figures, converted to world units.
#include <cmath>
#include <functional>

#include "platform/physics/TableGeometry.hpp"
#include "platform/physics/solver/BilliardsSolver.hpp"

namespace physics_test {

using glm::dvec3;
using platform::BallMotion;
using platform::BilliardsSolver;
using platform::SolverBall;

inline constexpr double kMetre = 1.0 / platform::TableGeometry::kMetresPerUnit;
inline constexpr double kR = platform::TableGeometry::kBallRadius;
inline constexpr double kPi = 3.14159265358979323846;

// Rolling without slip along the horizontal velocity v.
inline dvec3 RollingSpin(dvec3 v) { return {v.z / kR, 0.0, -v.x / kR}; }

inline SolverBall Rolling(dvec3 at, dvec3 velocity) {
  SolverBall b;
  b.position = {at.x, kR, at.z};
  b.velocity = velocity;
  b.angularVelocity = RollingSpin(velocity);
  return b;
}

inline SolverBall Sliding(dvec3 at, dvec3 velocity) {
  SolverBall b;
  b.position = {at.x, kR, at.z};
  b.velocity = velocity;
  return b;
}

inline SolverBall Resting(dvec3 at) { return Sliding(at, dvec3(0.0)); }

inline double Speed(const SolverBall& b) {
  return std::sqrt(b.velocity.x * b.velocity.x + b.velocity.z * b.velocity.z);
}

inline double Degrees(double radians) { return radians * 180.0 / kPi; }

// Angle between two horizontal directions, 0-180 degrees.
inline double AngleBetween(dvec3 a, dvec3 b) {
  const double c = (a.x * b.x + a.z * b.z) / std::sqrt((a.x * a.x + a.z * a.z) * (b.x * b.x + b.z * b.z));
  return Degrees(std::acos(std::fmax(-1.0, std::fmin(1.0, c))));
}

// Moves the solver on in small exact slices (outside the fixed-step clock, so figures are timed
// finer than a step) until the predicate holds or the time runs out; the time reached, or a
// negative number.
inline double RunUntil(BilliardsSolver& solver, const std::function<bool()>& done, double limit, double slice = 1e-4) {
  for (double t = 0.0; t < limit; t += slice) {
    if (done()) return t;
    solver.Simulate(slice);
  }
  return done() ? limit : -1.0;
}

inline BilliardsSolver FreeCloth() {
  BilliardsSolver solver;
  solver.SetTableEnabled(false);
  return solver;
}

}  // namespace physics_test

namespace physics_test {

// Cue ball on the head string (on the head spot unless moved across), the fifteen object balls
// racked; the cue ball driven at the apex.
inline BilliardsSolver Break(double speed = 30.0, double aimOffset = 0.0, double across = 0.0) {
  BilliardsSolver solver;
  solver.AddBall(Sliding({platform::TableGeometry::kHeadSpotX, 0.0, across}, {speed, 0.0, 0.0}));
  for (const platform::TableSpot& spot : platform::TableGeometry::RackSpots()) {
    solver.AddBall(Resting({spot.x, 0.0, spot.z}));
  }
  const dvec3 apex = solver.Ball(1).position + dvec3(0.0, 0.0, aimOffset);
  const dvec3 d = apex - solver.Ball(0).position;
  solver.Edit(0).velocity = d * (speed / std::sqrt(glm::dot(d, d)));
  solver.Reclassify(0);
  return solver;
}

}  // namespace physics_test

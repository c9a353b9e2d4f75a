#pragma once
// The closed-form motion of one ball between events: which state it is in, how long the state
// lasts, and where the ball is after a time within it.
#include "platform/physics/solver/BallPhysics.hpp"
#include "platform/physics/solver/SolverBall.hpp"

namespace platform {

// When a ball's state next changes, and what changes then.
struct BallChange {
  double time = 0.0;
  bool stateEnds = false;
  bool spinStops = false;
};

class BallKinematics {
 public:
  explicit BallKinematics(const BallPhysics& physics) : physics(physics) {}

  // Puts a ball on the cloth (or in the air) into the state its velocities call for, snapping
  // tiny speeds and slips to exact zeros.
  void Classify(SolverBall& ball) const;
  // Time until the ball's state (or its vertical spin) next changes; infinite if never.
  BallChange NextChange(const SolverBall& ball, double floorY) const;
  // Linear acceleration in the current state.
  glm::dvec3 Acceleration(const SolverBall& ball) const;
  // Moves the ball by dt within its state (dt no longer than its next change), `acceleration`
  // being the state's (constant within it).
  void Advance(SolverBall& ball, double dt, glm::dvec3 acceleration) const;
  // Applies a change whose time has come, after an Advance by exactly change.time.
  void Finish(SolverBall& ball, const BallChange& change, double floorY) const;

  // Slip of the contact point on the cloth.
  glm::dvec3 ClothSlip(const SolverBall& ball) const;
  double Energy(const SolverBall& ball) const;

 private:
  double SpinStopTime(const SolverBall& ball) const;
  double StateEndTime(const SolverBall& ball, double floorY) const;
  void AdvanceSpin(SolverBall& ball, double dt) const;

  BallPhysics physics;
};

}  // namespace platform

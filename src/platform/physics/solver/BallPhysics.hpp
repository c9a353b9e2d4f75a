#pragma once
// The cloth, ball and cushion constants of the solver, in world units (1 unit = 0.1905 m).
// Sources: Alciatore's technical proofs and FAQ, pooltool's published defaults, WPA equipment
// rules (see docs/physics.md).
namespace platform {

struct BallPhysics {
  static constexpr double kMetresPerUnit = 0.1905;
  double gravity = 9.81 / kMetresPerUnit;
  double radius = 0.15;
  double mass = 0.170;
  double slidingFriction = 0.2;
  double rollingResistance = 0.01;
  double spinDeceleration = 10.9;  // rad/s^2 about the vertical, in every state on the cloth
  double ballRestitution = 0.95;
  // Ball-ball contact friction mu(v) = a + b * exp(-c * v), v the slip speed in m/s.
  double ballFrictionA = 0.00995;
  double ballFrictionB = 0.108;
  double ballFrictionC = 1.088;
  double cushionRestitution = 0.85;
  double cushionFriction = 0.2;
  double noseHeight = 0.635 * 0.3;  // above the cloth
  double tableRestitution = 0.5;
  // A landing slower than this ends the hop.
  double hopEndSpeed = 0.3;
  // Below these a ball is exactly still: no creep.
  double restSpeed = 1.0e-6;
  double restSpin = 1.0e-6;
  // Two shapes this close count as touching.
  double touchSlack = 2.0e-5;
  // Balls this close when one of them is struck meet at once, as in a frozen rack: the push
  // runs through the whole cluster instead of along its edges one gap at a time.
  double frozenGap = 1.0e-3;

  double Inertia() const { return 0.4 * mass * radius * radius; }
};

}  // namespace platform

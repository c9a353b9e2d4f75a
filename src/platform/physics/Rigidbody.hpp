#pragma once
// A body: with a SphereCollider on the same object it is a ball of the billiards solver, which
// moves the object's transform (position and rotation: a ball turns as it rolls). A position or
// rotation written to the transform by anyone else is taken by the solver at its next step
// (a teleport). A kinematic body is moved only by its transform; other balls meet it as an
// infinitely heavy ball moving at Velocity(). Non-finite values are refused with a log line.
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {

class Rigidbody : public Component {
 public:
  Vec3 Velocity() const { return velocity; }
  void SetVelocity(Vec3 v);
  // Radians per second about each world axis.
  Vec3 AngularVelocity() const { return angularVelocity; }
  void SetAngularVelocity(Vec3 w);
  bool IsKinematic() const { return kinematic; }
  void SetKinematic(bool on) { kinematic = on; }
  // Kilograms; balls of equal mass are what the solver is built for (0.17 kg).
  float Mass() const { return mass; }
  void SetMass(float kilograms);

  // The pocket a ball fell into (1-6), 0 while it is on the table.
  int Pocket() const { return pocket; }
  // When it fell, as the world's running count of falls: of two balls down, the one with the
  // higher number fell later (by the solver's event times, even within one step).
  std::uint64_t FallOrder() const { return fallOrder; }

  std::uint64_t Serial() const { return serial; }
  void Awake() override;

 private:
  friend class PhysicsWorld;
  bool AcceptFinite(Vec3 v, const char* what) const;

  Vec3 velocity{0.0f};
  Vec3 angularVelocity{0.0f};
  float mass = 0.17f;
  bool kinematic = false;
  // Set by a caller's write, cleared when the world has handed it to the solver.
  bool velocityWritten = false;
  bool angularVelocityWritten = false;
  std::uint64_t serial = 0;
  int slot = -1;  // the world's ball slot, if it is a ball
  int pocket = 0;
  std::uint64_t fallOrder = 0;
};

}  // namespace platform

/*
 * Checks what callers write to a body and stores it; nothing reaches the solver from here.
 * Velocities are flagged, and PhysicsWorld hands them over at its next fixed step.
 */
#include "platform/physics/Rigidbody.hpp"

#include <cmath>
#include <string>

#include "platform/core/DeviceServices.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform {

bool Rigidbody::AcceptFinite(Vec3 v, const char* what) const {
  // On refusal the setters return early, so the old value and its flag stay as they were.
  if (IsFinite(v)) return true;
  GetLog().Warning(std::string("physics: refused a non-finite ") + what + " for \"" + GetObject().Name() + "\"");
  return false;
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (!AcceptFinite(v, "velocity")) return;
  velocity = v;
  velocityWritten = true;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (!AcceptFinite(w, "angular velocity")) return;
  angularVelocity = w;
  angularVelocityWritten = true;
}

void Rigidbody::SetMass(float kilograms) {
  // NaN is not below or equal to zero, so it needs the separate test.
  if (!std::isfinite(kilograms) || kilograms <= 0.0f) {
    GetLog().Warning("physics: refused mass " + std::to_string(kilograms) + " for \"" + GetObject().Name() + "\"");
    return;
  }
  mass = kilograms;
}

void Rigidbody::Awake() { Services().physics.Register(*this); }

}  // namespace platform

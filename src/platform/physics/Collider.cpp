/*
 * Enters a 3D collider into its device's physics world on waking and looks up the body it belongs
 * to.
 */
#include "platform/physics/Collider.hpp"

#include "platform/core/DeviceServices.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace platform {

Rigidbody* Collider::AttachedRigidbody() const { return GetObject().GetComponentInParent<Rigidbody>(); }

void Collider::Awake() { Services().physics.Register(*this); }

}  // namespace platform

/*
 * Latches a flag when the collision is with a table collider; contacts with other colliders leave
 * it unchanged.
 */
#include "offline/CushionWatch.hpp"

#include "platform/physics/Collision.hpp"
#include "platform/physics/TableCollider.hpp"

namespace offline {

void CushionWatch::OnCollisionEnter(const platform::Collision& collision) {
  if (dynamic_cast<const platform::TableCollider*>(collision.collider.Get())) reached = true;
}

}  // namespace offline

/*
 * Switches a ball's whole object off when it enters the trigger; other colliders and balls already
 * inactive are ignored.
 */
#include "online/Shredder.hpp"

#include "online/Ball.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"

namespace online {

void Shredder::OnTriggerEnter(platform::Collider& other) {
  Ball* ball = other.GetObject().GetComponent<Ball>();
  if (ball && ball->GetObject().ActiveSelf()) ball->GetObject().SetActive(false);
}

}  // namespace online

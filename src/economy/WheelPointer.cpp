/*
 * Copies the value of each segment that enters the pointer's area into the wheel, so the last one
 * to enter before the stop is paid.
 */
#include "economy/WheelPointer.hpp"

#include "economy/WheelReward.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider2D.hpp"

namespace economy {

void WheelPointer::Start() {
  if (wheel) return;
  if (Wheel* found = GetScene().FindObjectOfType<Wheel>()) wheel = platform::RefTo(*found);
}

void WheelPointer::OnTriggerEnter2D(platform::Collider2D& other) {
  const WheelReward* segment = other.GetObject().GetComponent<WheelReward>();
  // Areas that are not segments leave the reward unchanged.
  if (segment && wheel) wheel->reward = segment->chipReward;
}

}  // namespace economy

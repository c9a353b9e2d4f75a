#include "match/RailCopy.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"

namespace match {

void RailCopy::Update() {
  platform::Transform& transform = GetTransform();
  platform::Vec3 at = transform.Position();
  const float step = std::min(speed * DeltaTime(), RoomAhead(at.x));
  if (step <= 0.0f) return;
  at.x -= step;
  transform.SetPosition(at);
}

// How far this copy may roll before it meets the rail's end or the next copy down the rail.
float RailCopy::RoomAhead(float x) const {
  const float diameter = GetTransform().LossyScale().x;
  float room = x - endX;
  const platform::GameObject* rail = GetObject().Parent();
  if (!rail) return room;
  for (const auto& sibling : rail->Children()) {
    if (sibling.get() == &GetObject() || !sibling->ActiveSelf()) continue;
    const RailCopy* other = sibling->GetComponent<RailCopy>();
    const float otherX = sibling->GetTransform().Position().x;
    if (other && otherX < x) room = std::min(room, x - otherX - diameter);
  }
  return room;
}

}  // namespace match

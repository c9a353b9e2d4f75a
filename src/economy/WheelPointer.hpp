#pragma once
// The wheel's fixed pointer. The segment it points at is found by angle: of the wheel's segment
// labels, the one whose direction from the wheel's centre lies nearest the pointer's. The labels
// sit in the middle of equal wedges, so that is the wedge under the pointer, wherever the wheel
// stopped and however many frames it took to get there.
#include "economy/WheelReward.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace economy {

class WheelPointer : public platform::Component {
 public:
  // Null when the wheel carries no segment.
  const WheelReward* SegmentUnder(platform::GameObject& wheel) const;
};

}  // namespace economy

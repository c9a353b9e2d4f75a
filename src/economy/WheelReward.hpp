#pragma once
// One wheel segment, on its label (which sits in the middle of the segment's wedge): the label's
// number is its value.
#include <cstdint>

#include "platform/core/Component.hpp"

namespace economy {

class WheelReward : public platform::Component {
 public:
  std::int32_t chipReward = 0;

  void Start() override;
};

}  // namespace economy

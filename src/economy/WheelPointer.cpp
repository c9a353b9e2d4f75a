/*
 * Compares directions seen from the wheel's centre, so distance from the centre plays no part in
 * the choice.
 */
#include "economy/WheelPointer.hpp"

#include <cmath>

namespace economy {

namespace {
float DegreesAround(platform::Vec3 centre, platform::Vec3 point) {
  return std::atan2(point.y - centre.y, point.x - centre.x) * 57.29578f;
}
}  // namespace

const WheelReward* WheelPointer::SegmentUnder(platform::GameObject& wheel) const {
  const platform::Vec3 centre = wheel.GetTransform().Position();
  const float pointing = DegreesAround(centre, GetTransform().Position());
  const WheelReward* nearest = nullptr;
  float nearestApart = 0.0f;
  for (const WheelReward* segment : wheel.GetComponentsInChildren<WheelReward>(true)) {
    // The remainder folds the difference into -180 to 180: a label at -170 against a pointer at
    // 170 gives -340, which becomes 20 degrees apart.
    const float apart =
        std::fabs(std::remainder(DegreesAround(centre, segment->GetTransform().Position()) - pointing, 360.0f));
    if (!nearest || apart < nearestApart) {
      nearest = segment;
      nearestApart = apart;
    }
  }
  return nearest;
}

}  // namespace economy

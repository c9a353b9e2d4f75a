#pragma once
// Offline match against the computer: a seat's rack of seven ball icons (its children) and the
// count of lit ones. All icons of a rack show one group, the seat's group.
#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"

namespace offline {

class BallUITextureAI;

class BallsUIAI : public platform::Component {
 public:
  static constexpr std::int32_t kFullRack = 7;

  std::int32_t player = 1;  // scene
  std::int32_t scoredBalls = 0;

  void MakeBallsSolid();
  void MakeBallsStripe();
  void MakeBallsSolidOnly();
  void MakeBallsStripeOnly();

  // The rack's icons in child order.
  std::vector<BallUITextureAI*> Icons() const;

 private:
  // This rack takes `stripe`'s group and the other rack the other.
  void MakeBalls(bool stripe);
};

}  // namespace offline

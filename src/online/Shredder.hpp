#pragma once
// Online match: the catcher below the pockets, on both devices. A potted object ball leaves the
// table (hidden, so the referee's rest positions can still name every ball); the cue ball goes
// back to its spot. On the referee's device the manager hears of both for the shot's record.
#include "platform/core/Component.hpp"

namespace platform {
class Collider;
}

namespace online {

class Ball;

class Shredder : public platform::Component {
 public:
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  static void Respot(Ball& ball);
};

}  // namespace online

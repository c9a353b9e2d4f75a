#pragma once
// Offline match against the computer: the volume under the table that takes every pocketed
// ball. It records in the match state what went down, gives the groups at the first ball,
// settles an open choice and removes the ball. The cue ball is put back on its spot.
#include <cstdint>

#include "match/BoardLink.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {
class Collider;
}

namespace offline {

class BallAI;

class ShredderAI : public platform::Component {
 public:
  static constexpr float kRespotDrop = 0.5f;

  void OnTriggerEnter(platform::Collider& other) override;

 private:
  void RespotCueBall(BallAI& ball);
  platform::Vec3 FreeSpot(platform::Vec3 spot) const;
  void Record(BallAI& ball);
  void GiveFirstGroups(const BallAI& ball, std::int32_t shooter);

  match::BoardLink board;
};

}  // namespace offline

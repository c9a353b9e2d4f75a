#pragma once
// The computer's choice of the ball it shoots at: a random ball of its group, the black ball
// once its group is cleared. When the rack counts and the table disagree and nothing fits, it
// takes the object ball nearest the cue ball, so the computer always has a shot.
#include <cstdint>
#include <optional>
#include <span>

#include "match/BallColor.hpp"
#include "match/BallKind.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {
class Random;
}

namespace offline {

struct TableBall {
  match::BallColor color = match::BallColor::white;
  match::BallKind kind = match::BallKind::solid;
  platform::Vec3 position{0.0f};
};

class TargetChooser {
 public:
  static constexpr std::int32_t kClearedRack = 7;

  // Index into `balls` of the target; empty when no object ball is left at all.
  static std::optional<std::size_t> Choose(std::span<const TableBall> balls, std::int32_t scoredBalls,
                                           match::BallKind group, platform::Random& random);

 private:
  static std::optional<std::size_t> NearestObjectBall(std::span<const TableBall> balls);
};

}  // namespace offline

#pragma once
// The sixteen balls of one online match as the referee keeps them: where each stands on the
// cloth, or that it is down. Balls are numbered as the rulings number them (Ruling::BallIndex:
// 0-13 the group balls, 14 the black; RestPositions::kCueBall, 15, the cue ball). Positions are
// the floats the devices hold, so a ruling puts every device's balls exactly where the
// referee's are.
#include <array>
#include <cstdint>
#include <vector>

#include "match/BallColor.hpp"
#include "match/BallKind.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "referee/RestPositions.hpp"

namespace referee {

struct BallSpot {
  bool onTable = true;
  float x = 0.0f;
  float z = 0.0f;
};

class BallTable {
 public:
  static constexpr std::int32_t kCueBall = RestPositions::kCueBall;
  static constexpr std::int32_t kBlack = 14;
  static constexpr std::int32_t kBalls = 16;
  // A resting ball's centre height and its radius, as the devices' colliders give them.
  static constexpr float kRestY = static_cast<float>(platform::TableGeometry::kBallRadius);
  static constexpr float kRadius = platform::TableGeometry::kBallScale * 0.5f;

  // The opening rack (match::kRackOrder) and the cue ball on the head spot.
  static BallTable Opening();
  static match::BallColor ColorOf(std::int32_t ball);
  static match::BallKind KindOf(std::int32_t ball);

  BallSpot& operator[](std::int32_t ball) { return spots[static_cast<std::size_t>(ball)]; }
  const BallSpot& operator[](std::int32_t ball) const { return spots[static_cast<std::size_t>(ball)]; }

  // Inside the cushions and no closer than a ball's width to any object ball on the table: where
  // a cue ball in hand may go, by the rule the devices' placement follows.
  bool FreeForCueBall(float x, float z) const;
  // A cue ball that went down comes back on the head spot, or on the nearest free point of the
  // head string when a ball stands there.
  void PutBackCueBall();

  std::vector<BallRest> Rest() const;
  // The table a list of rest positions describes: the balls it leaves out are down.
  static BallTable FromRest(const std::vector<BallRest>& rest);

 private:
  std::array<BallSpot, kBalls> spots{};
};

}  // namespace referee

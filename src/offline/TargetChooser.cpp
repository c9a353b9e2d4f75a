/*
 * Chooses the index of the ball to shoot at: the black once the rack is cleared, otherwise a
 * random ball of the given group, and the object ball nearest the cue ball if that finds none.
 */
#include "offline/TargetChooser.hpp"

#include <limits>
#include <vector>

#include "platform/system/Random.hpp"

namespace offline {

using match::BallColor;

namespace {
bool IsGroupBall(const TableBall& ball) { return ball.color != BallColor::white && ball.color != BallColor::black; }
}  // namespace

std::optional<std::size_t> TargetChooser::Choose(std::span<const TableBall> balls, std::int32_t scoredBalls,
                                                 match::BallKind group, platform::Random& random) {
  std::optional<std::size_t> target;
  std::vector<std::size_t> myBalls;
  for (std::size_t i = 0; i < balls.size(); ++i) {
    if (scoredBalls == kClearedRack) {
      if (balls[i].color == BallColor::black) target = i;
    } else if (balls[i].kind == group && IsGroupBall(balls[i])) {
      myBalls.push_back(i);
    }
  }
  // With a cleared rack myBalls stays empty, so a missing black leads to the nearest ball as well.
  if (!target && !myBalls.empty())
    target = myBalls[static_cast<std::size_t>(random.Range(0, static_cast<int>(myBalls.size())))];
  return target ? target : NearestObjectBall(balls);
}

std::optional<std::size_t> TargetChooser::NearestObjectBall(std::span<const TableBall> balls) {
  const TableBall* cue = nullptr;
  for (const TableBall& ball : balls) {
    if (ball.color == BallColor::white) cue = &ball;
  }
  // Without a cue ball on the list, distances are measured from the origin.
  const platform::Vec3 from = cue ? cue->position : platform::Vec3(0.0f);
  std::optional<std::size_t> nearest;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < balls.size(); ++i) {
    // Only the cue ball is passed over, so the black or the other group's balls can be returned.
    if (balls[i].color == BallColor::white) continue;
    const platform::Vec3 d = balls[i].position - from;
    // Squared distance gives the same order without a root.
    const float distance = d.x * d.x + d.z * d.z;
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace offline

// The aiming aid's cue-ball path with spin, against the shot itself played on the whole table in
// the device's fixed steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/solver/BilliardsSolver.hpp"
#include "platform/physics/solver/CueStrike.hpp"
#include "shot/CueBallPath.hpp"
#include "shot/PathMeasure.hpp"

namespace {

using platform::Vec2;
using shot_testing::DistanceToPath;
using shot_testing::Length;

constexpr float kR = 0.15f;
constexpr float kBallWidth = 2.0f * kR;

struct Tip {
  const char* name;
  double tipY;
};
constexpr Tip kStun{"stun", 0.0};
constexpr Tip kFollow{"follow", 0.4};
constexpr Tip kDraw{"draw", -0.4};

// The cue ball 1.5 units short of an object ball placed for a cut of `cutDegrees`, aimed along +x.
shot::CueBallPathQuery CutShot(double cutDegrees, const Tip& tip, double speed = 12.0) {
  const float offset = kBallWidth * static_cast<float>(std::sin(cutDegrees * std::numbers::pi / 180.0));
  return {.cueBall = {-1.5f, 0.0f},
          .shot = {.heading = 0.0, .speed = speed, .tipY = tip.tipY},
          .objectBall = {0.0f, offset},
          .length = 1.5f};
}

// The same shot on the game's table with every cushion, played in fixed steps: the cue ball's
// centres from its first contact on.
std::vector<Vec2> PlayedPath(const shot::CueBallPathQuery& query) {
  platform::BilliardsSolver solver;
  const platform::StrikeResult struck = platform::CueStrike(kR).Strike(query.shot);
  solver.AddBall({.position = {query.cueBall.x, kR, query.cueBall.y},
                  .velocity = struck.velocity,
                  .angularVelocity = struck.angularVelocity,
                  .radius = kR});
  solver.AddBall({.position = {query.objectBall.x, kR, query.objectBall.y}, .radius = kR});
  std::vector<Vec2> path;
  bool met = false;
  for (int step = 0; step < 240 * 10 && !solver.AtRest(); ++step) {
    solver.Step();
    met = met || !solver.Impacts().empty();
    const glm::dvec3 at = solver.Ball(0).position;
    if (met) path.emplace_back(static_cast<float>(at.x), static_cast<float>(at.z));
  }
  return path;
}

// Degrees the path turns from its first stretch to its last, positive towards the object ball's side.
float Bend(const shot::CueBallPathResult& traced) {
  const Vec2 first = traced.path[1] - traced.path[0];
  const Vec2 last = traced.path.back() - traced.path[traced.path.size() - 2];
  const float turn = std::atan2(first.x * last.y - first.y * last.x, glm::dot(first, last)) * 180.0f / 3.14159265f;
  const float objectSide = first.x * traced.objectDirection.y - first.y * traced.objectDirection.x;
  return objectSide > 0.0f ? turn : -turn;
}

TEST(CueBallPath, FollowsThePlayedShotWithinABallsWidth) {
  for (const double cut : {15.0, 30.0, 45.0}) {
    for (const Tip& tip : {kStun, kFollow, kDraw}) {
      const shot::CueBallPathQuery query = CutShot(cut, tip);
      const shot::CueBallPathResult traced = shot::CueBallPath::Trace(query);
      ASSERT_TRUE(traced.meets) << tip.name << " " << cut;
      ASSERT_GE(traced.path.size(), 3u) << tip.name << " " << cut;
      const std::vector<Vec2> played = PlayedPath(query);
      for (const Vec2 point : traced.path) {
        EXPECT_LT(DistanceToPath(point, played), kBallWidth) << tip.name << " at a cut of " << cut;
      }
      // The ghost is where the cue ball's centre touches the object ball.
      EXPECT_NEAR(glm::length(traced.ghost - query.objectBall), kBallWidth, 1e-4f);
    }
  }
}

TEST(CueBallPath, StunLeavesOnTheTangentFollowBendsForwardDrawBack) {
  const shot::CueBallPathResult stun = shot::CueBallPath::Trace(CutShot(30.0, kStun));
  const Vec2 leaving = platform::SafeNormalize(stun.path[1] - stun.path[0]);
  EXPECT_NEAR(std::abs(glm::dot(leaving, stun.objectDirection)), 0.0f, 0.1f) << "about 90 degrees apart";
  EXPECT_GT(Bend(shot::CueBallPath::Trace(CutShot(30.0, kFollow))), 10.0f);
  EXPECT_LT(Bend(shot::CueBallPath::Trace(CutShot(30.0, kDraw))), -10.0f);
}

TEST(CueBallPath, AFullerHitShortensTheStunPath) {
  shot::CueBallPathQuery thin = CutShot(45.0, kStun);
  shot::CueBallPathQuery full = CutShot(15.0, kStun);
  thin.length = full.length = 50.0f;
  const float thinLength = Length(shot::CueBallPath::Trace(thin).path);
  const float fullLength = Length(shot::CueBallPath::Trace(full).path);
  EXPECT_LT(fullLength, 0.5f * thinLength);
}

// Right-hand side squirts the ball left of the aim: the ghost sits on the line it really takes,
// and a line that passes the ball by meets nothing.
TEST(CueBallPath, TheGhostSitsOnTheSquirtedLine) {
  const Vec2 cue{-2.0f, 0.0f};
  const Vec2 object{0.0f, 0.0f};
  const platform::Shot right{.heading = 0.0, .speed = 10.0, .tipX = 0.5};
  const std::optional<Vec2> squirted = shot::CueBallPath::Ghost(cue, right, object, kR);
  const std::optional<Vec2> plain = shot::CueBallPath::Ghost(cue, {.heading = 0.0, .speed = 10.0}, object, kR);
  ASSERT_TRUE(squirted && plain);
  const float degrees = std::atan2(squirted->y - cue.y, squirted->x - cue.x) * 180.0f / 3.14159265f;
  EXPECT_NEAR(degrees, platform::CueStrike::kSquirtDegrees, 1e-3f) << "towards +z: left of a cue along +x";
  EXPECT_EQ(*plain, Vec2(-kBallWidth, 0.0f));
  EXPECT_FALSE(shot::CueBallPath::Ghost(cue, {.heading = 0.5}, object, kR).has_value());
  EXPECT_FALSE(shot::CueBallPath::Trace({.cueBall = cue, .shot = {.heading = 3.0}, .objectBall = object}).meets);
}

}  // namespace

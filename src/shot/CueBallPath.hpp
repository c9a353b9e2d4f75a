#pragma once
// The aiming aid's look ahead with spin: for the cue's aim, speed and tip, where the struck cue
// ball meets the ball in its way (the ghost ball, on the line the squirted ball really takes),
// where that ball leaves to, and the path the cue ball then follows. A stun ball leaves along the
// tangent; follow bends the path forward and draw back, and a fuller hit shortens it. Worked out
// on the billiards solver with only the two balls on open cloth, so it bends exactly as the shot
// will until the cue ball meets a cushion or a third ball (the aid draws the first part).
//
// Scene-free: table-plane points (x, z) in, table-plane points out. Cheap enough for every frame
// of aiming (two balls, a few solver events).
#include <optional>
#include <vector>

#include "platform/core/VecMath.hpp"
#include "platform/physics/solver/Shot.hpp"

namespace shot {

struct CueBallPathQuery {
  platform::Vec2 cueBall{0.0f};
  // The shot as the launcher would play it: heading towards the aim point, the power's speed
  // (world units per second) and the pad's tip.
  platform::Shot shot;
  // The centre of the ball the aim meets first.
  platform::Vec2 objectBall{0.0f};
  float ballRadius = 0.15f;
  // How far along its path after the contact the cue ball is traced (world units), and how far
  // apart the traced points lie.
  float length = 3.0f;
  float spacing = 0.1f;
};

struct CueBallPathResult {
  // The squirted cue ball meets the object ball at all.
  bool meets = false;
  // The cue ball's centre at the contact: where the ghost ball belongs.
  platform::Vec2 ghost{0.0f};
  // The object ball's direction as it leaves the contact (throw included), unit length.
  platform::Vec2 objectDirection{0.0f};
  // The cue ball's centres after the contact, from the ghost on, `spacing` apart along the path,
  // until `length` or the point where it stops (the last point). Empty when it does not meet.
  std::vector<platform::Vec2> path;
};

class CueBallPath {
 public:
  CueBallPath() = delete;

  // The squirted line's contact with the object ball and the cue ball's path after it.
  static CueBallPathResult Trace(const CueBallPathQuery& query);
  // The ghost ball's centre on the squirted line for `shot` from `cueBall` to `objectBall`, or
  // nothing when that line passes the object ball by.
  static std::optional<platform::Vec2> Ghost(platform::Vec2 cueBall, const platform::Shot& shot,
                                             platform::Vec2 objectBall, float ballRadius);
};

}  // namespace shot

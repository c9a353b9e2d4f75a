#pragma once
// What the computer knows of the table when it thinks: a plain copy of the balls, whose they are,
// and where it may put the cue ball when it has ball in hand. Nothing here points into a scene.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace ai {

enum class BallRole : std::uint8_t {
  Cue,
  Own,    // the shooter's group; every object ball but the black while the groups are open
  Other,  // the opponent's group
  Black,
};

struct PlanBall {
  glm::dvec2 position{0.0};  // table plane (x, z)
  BallRole role = BallRole::Own;
};

struct TableState {
  std::vector<PlanBall> balls;  // exactly one Cue among them
  // The shooter's group is cleared: the black is the target.
  bool onBlack = false;
  // The opponent's group is cleared, so a miss leaves them on the black.
  bool opponentOnBlack = false;
  bool groupsOpen = false;
  bool ballInHand = false;
  // Where a cue ball in hand may be put (ball centres).
  glm::dvec2 placeMin{0.0};
  glm::dvec2 placeMax{0.0};

  int CueIndex() const {
    for (std::size_t i = 0; i < balls.size(); ++i) {
      if (balls[i].role == BallRole::Cue) return static_cast<int>(i);
    }
    return -1;
  }
  bool IsTarget(std::size_t index) const {
    const BallRole role = balls[index].role;
    return onBlack ? role == BallRole::Black : role == BallRole::Own;
  }
};

}  // namespace ai

// A cue ball driven into a frozen pair by a corner jaw, with the launcher's spin offset taken off
// at its first contact: the two balls kept meeting a rounding error apart and the step that
// held that contact never ended.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/solver/BilliardsSolver.hpp"

namespace physics_test {
namespace {

TEST(FrozenPair, ACueBallDrivenIntoItComesToRest) {
  platform::BilliardsSolver solver;
  const double spots[3][2] = {{-4.011275956330743, -1.9839484987311251},
                              {4.6994248250383599, 2.3655804622801448},
                              {4.4313702462755407, 2.2306480614110904}};
  for (const auto& spot : spots) {
    platform::SolverBall ball;
    ball.position = {spot[0], 0.15, spot[1]};
    solver.AddBall(ball);
  }
  const double heading = 0.46219395346690023;
  const double speed = 5.0789572922504114;
  solver.Edit(0).velocity = {std::cos(heading) * speed, 0.0, std::sin(heading) * speed};
  solver.Reclassify(0);
  bool kicked = false;
  int steps = 0;
  for (; steps < 4800 && !solver.AtRest(); ++steps) {
    solver.Step();
    if (!kicked && !solver.Impacts().empty()) {
      solver.Edit(0).velocity -= glm::dvec3(0.0, 0.0, -0.079277579561416844);
      solver.Reclassify(0);
      kicked = true;
    }
    solver.ClearImpacts();
  }
  EXPECT_TRUE(kicked);
  EXPECT_TRUE(solver.AtRest());
}

}  // namespace
}  // namespace physics_test

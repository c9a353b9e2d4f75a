// A cue ball driven into a frozen pair by a jaw: the two balls kept meeting a rounding error
// apart and time never moved on (the solver hung inside one step).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/solver/BilliardsSolver.hpp"

namespace physics_test {
namespace {

TEST(FrozenPair, ACueBallDrivenIntoItComesToRest) {
  platform::BilliardsSolver solver;
  const double spots[3][2] = {{-4.8536660076648461, -2.4432218634482834},
                              {4.6994248250383599, 2.3655804622801448},
                              {4.4313702462755407, 2.2306480614110904}};
  for (const auto& spot : spots) {
    platform::SolverBall ball;
    ball.position = {spot[0], 0.15, spot[1]};
    solver.AddBall(ball);
  }
  const double heading = 0.46496003532236452;
  const double speed = 5.2202668284691889;
  solver.Ball(0).velocity = {std::cos(heading) * speed, 0.0, std::sin(heading) * speed};
  solver.Reclassify(0);
  bool kicked = false;
  int steps = 0;
  for (; steps < 20000 && !solver.AtRest(); ++steps) {
    solver.Advance(1e-3);
    // The spin offset the launcher takes off the cue ball at its first ball contact.
    if (!kicked && !solver.Impacts().empty()) {
      solver.Ball(0).velocity -= glm::dvec3(0.0, 0.0, -0.077286284328319424);
      solver.Reclassify(0);
      kicked = true;
    }
    solver.ClearImpacts();
  }
  EXPECT_TRUE(kicked);
  EXPECT_TRUE(solver.AtRest());
  EXPECT_LT(steps, 20000);
}

}  // namespace
}  // namespace physics_test

/*
 * Checks the flat geometry of aiming against numbers worked out by hand: headings, launch
 * velocities, clamping to the cushions, and the split of an aim between two balls at contact. Each
 * test passes plain values straight to the functions and compares what comes back, so no scene or
 * app is needed and the tests can run in any order. Degenerate input, such as two points that
 * coincide, is covered next to the ordinary cases.
 */
#include <gtest/gtest.h>

#include "shot/AimGeometry.hpp"
#include "shot/ContactPrediction.hpp"
#include "shot/TableBounds.hpp"

namespace {

using platform::Vec2;
using platform::Vec3;
using shot::AimGeometry;
using shot::ContactPrediction;

TEST(AimGeometry, HeadingRunsCounterClockwiseFromXTowardsZ) {
  // Both points share a height of 5, which plays no part in the heading.
  EXPECT_NEAR(AimGeometry::HeadingDegrees({0, 5, 0}, {1, 5, 0}), 0.0f, 1e-4f);
  EXPECT_NEAR(AimGeometry::HeadingDegrees({0, 5, 0}, {0, 5, 1}), 90.0f, 1e-4f);
  // The step here is (-1, -1) in x and z. The result is signed, so it reads -135 and not 225.
  EXPECT_NEAR(AimGeometry::HeadingDegrees({1, 0, 1}, {0, 0, 0}), -135.0f, 1e-3f);
}

TEST(AimGeometry, LaunchVelocityScalesTheHorizontalDirectionAndKeepsVerticalSpeed) {
  // The horizontal step is (3, 4), of length 5, so a speed of 15 gives 3/5 * 15 = 9 and 4/5 * 15 =
  // 12. The vertical -0.2 passes through unscaled.
  const Vec3 v = AimGeometry::LaunchVelocity({1, 0.15f, 1}, {4, 0.15f, 5}, 15.0f, -0.2f);
  EXPECT_NEAR(v.x, 9.0f, 1e-4f);
  EXPECT_NEAR(v.y, -0.2f, 1e-6f);
  EXPECT_NEAR(v.z, 12.0f, 1e-4f);
  // Coinciding points have no direction, and the result must be zero, not a division by zero
  // length.
  EXPECT_EQ(AimGeometry::LaunchVelocity({1, 0, 1}, {1, 0, 1}, 30.0f, 0.0f), Vec3(0.0f));
}

TEST(TableBounds, ClampsEachAxisOnItsOwn) {
  // yUp and yDown limit the world's z, so (3, 1, 7) becomes (3, 1, 2) while the height of 1 is
  // left alone.
  const shot::TableBounds bounds{.xLeft = -4, .xRight = 4, .yUp = 2, .yDown = -2};
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{0, 1, 0}, {0, 1, 0}}, {{-9, 1, 1}, {-4, 1, 1}}, {{9, 1, -1}, {4, 1, -1}},
      {{3, 1, 7}, {3, 1, 2}}, {{3, 1, -7}, {3, 1, -2}}, {{-9, 1, 9}, {-4, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(bounds.Clamp(c.in), c.out) << c.in.x << "," << c.in.z;
}

TEST(ContactPrediction, WorkedCutSplitsTheAimAlongAndAcrossTheLineOfCentres) {
  // The line of centres is (0.8, -0.6) and the aim's share along it is 0.8. The object ball gets
  // 0.8 * (0.8, -0.6) = (0.64, -0.48), and the cue ball keeps the rest, (0.36, 0.48).
  const ContactPrediction p = ContactPrediction::Predict({1, 0}, {0, 0}, {0.8f, -0.6f});
  EXPECT_NEAR(p.objectBall.x, 0.64f, 1e-5f);
  EXPECT_NEAR(p.objectBall.y, -0.48f, 1e-5f);
  EXPECT_NEAR(p.cueBall.x, 0.36f, 1e-5f);
  EXPECT_NEAR(p.cueBall.y, 0.48f, 1e-5f);
  EXPECT_FALSE(p.farSide);
}

TEST(ContactPrediction, FullHitGivesTheObjectBallEverything) {
  // The centres are 0.3 apart, not 1, so a length of 1 also shows that the distance between them
  // does not scale the result.
  const ContactPrediction p = ContactPrediction::Predict({1, 0}, {0, 0}, {0.3f, 0});
  EXPECT_NEAR(glm::length(p.objectBall), 1.0f, 1e-6f);
  EXPECT_NEAR(glm::length(p.cueBall), 0.0f, 1e-6f);
}

TEST(ContactPrediction, FarSideIsBelowSeventyDegrees) {
  // Bearings are counted from the reverse of the aim: 0.3090 and 0.3746 are the cosines of 72 and
  // 68 degrees, which bracket the limit from both sides.
  struct Case {
    Vec2 target;
    bool farSide;
  };
  // The ghost at the origin aiming along +x; the object ball placed at various bearings.
  const Case cases[] = {
      {{-0.3f, 0}, true},                          // ghost beyond the ball
      {{-0.3f * 0.3090f, 0.3f * 0.9511f}, false},  // 72 degrees
      {{-0.3f * 0.3746f, 0.3f * 0.9272f}, true},   // 68 degrees
      {{0, 0.3f}, false},                          // 90 degrees
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContactPrediction::Predict({1, 0}, {0, 0}, c.target).farSide, c.farSide) << c.target.x;
  }
}

TEST(ContactPrediction, ConcentricBallsStayFinite) {
  // With no line of centres the object ball gets nothing and the cue ball keeps the whole aim.
  const ContactPrediction p = ContactPrediction::Predict({1, 0}, {2, 2}, {2, 2});
  EXPECT_EQ(p.objectBall, Vec2(0.0f));
  EXPECT_EQ(p.cueBall, Vec2(1, 0));
}

}  // namespace

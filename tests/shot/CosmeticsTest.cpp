// The table's cosmetic components: the circle line, the ball shadow and the fixed rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/App.hpp"
#include "platform/render/LineRenderer.hpp"
#include "shot/CircleLineRenderer.hpp"
#include "shot/FakeShadowController.hpp"
#include "shot/FixRotation.hpp"
#include "support/TestDevice.hpp"

namespace {
using namespace platform;
using testing_support::kFrame;

// The scene is a reference into the app, so the app has to be declared, and thus built, first.
struct CosmeticsFixture : ::testing::Test {
  App app{testing_support::QuietConfig()};
  Scene& scene = app.GetScene();
};

TEST_F(CosmeticsFixture, CircleHasSegmentsPlusOnePointsClosingOnTheFirstInLocalSpace) {
  GameObject& object = scene.CreateObject("Circle");
  // Away from the origin, so that points written in world space would not match the values below.
  object.GetTransform().SetPosition({5.0f, 1.0f, 5.0f});
  LineRenderer& line = object.AddComponent<LineRenderer>();
  shot::CircleLineRenderer& circle = object.AddComponent<shot::CircleLineRenderer>();
  circle.xradius = 2.0f;
  // Deliberately unlike xradius, to show that xradius overwrites it.
  circle.yradius = 7.0f;
  app.Step(kFrame);
  // 20 segments need 21 points. The steps are 360 / 20 = 18 degrees, and the last point, at 20 +
  // 360 = 380 degrees, falls on the first.
  ASSERT_EQ(line.PositionCount(), 21);
  EXPECT_FALSE(line.useWorldSpace);
  EXPECT_EQ(circle.yradius, 2.0f) << "the circle is round";
  const Vec3 first = line.GetPosition(0);
  // The circle starts at 20 degrees, with the sine on x and the cosine on y: about (0.684, 1.879)
  // for radius 2.
  EXPECT_NEAR(first.x, std::sin(20.0f * kDegToRad) * 2.0f, 1e-5f);
  EXPECT_NEAR(first.y, std::cos(20.0f * kDegToRad) * 2.0f, 1e-5f);
  EXPECT_EQ(first.z, 0.0f);
  const Vec3 last = line.GetPosition(20);
  EXPECT_NEAR(last.x, first.x, 1e-4f);
  EXPECT_NEAR(last.y, first.y, 1e-4f);
  const Vec3 quarter = line.GetPosition(5);  // 20 + 5 × 18 = 110 degrees
  EXPECT_NEAR(quarter.x, std::sin(110.0f * kDegToRad) * 2.0f, 1e-4f);
}

TEST_F(CosmeticsFixture, CircleWithoutSegmentsOrLineIsRefusedWithALogLine) {
  GameObject& object = scene.CreateObject("Bad Circle");
  LineRenderer& line = object.AddComponent<LineRenderer>();
  // Zero segments would leave no step angle, since 360 degrees cannot be divided by 0.
  object.AddComponent<shot::CircleLineRenderer>().segments = 0;
  // Both bad circles start in the same frame, so the two log lines also show that refusing one
  // does not stop the other.
  scene.CreateObject("Lineless").AddComponent<shot::CircleLineRenderer>();
  app.Step(kFrame);
  EXPECT_EQ(line.PositionCount(), 2) << "the line is left as it was";
  EXPECT_TRUE(app.GetLog().Contains("0 segments"));
  EXPECT_TRUE(app.GetLog().Contains("no line renderer"));
}

// Adds what a ball shadow needs: a template registered under the name "Ball Shadow" and a table to
// measure from. The table stands away from the origin, so an offset taken from the world's centre
// instead of the table's would show.
struct ShadowFixture : CosmeticsFixture {
  GameObject* table = nullptr;
  void SetUp() override {
    scene.RegisterTemplate("Ball Shadow", [](Scene& s) -> GameObject& { return s.CreateObject("Ball Shadow"); });
    table = &scene.CreateObject("Table");
    table->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
  }
  // The table is linked before any frame runs, so the shadow can be placed in the ball's first
  // frame.
  GameObject& MakeBall(Vec3 at) {
    GameObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition(at);
    ball.AddComponent<shot::FakeShadowController>().table = table->Handle();
    return ball;
  }
};

TEST_F(ShadowFixture, ShadowSitsBelowAndAwayFromTheTablesCentre) {
  struct Case {
    Vec3 ball;
    Vec3 shadow;
  };
  // Table centre (1, 0, 2); the x push is 0.04 times the x of the unit vector from it.
  const std::vector<Case> cases{
      {{2.0f, 0.0f, 2.0f}, {2.04f, -0.2f, 1.96f}},
      {{0.0f, 0.0f, 2.0f}, {-0.04f, -0.2f, 1.96f}},
      {{1.0f, 0.15f, 5.0f}, {1.0f, -0.05f, 4.96f}},
      {{1.0f, 0.0f, 2.0f}, {1.0f, -0.2f, 1.96f}},  // at the centre: no push, no NaN
      {{4.0f, 4.0f, 2.0f}, {4.0f + 0.04f * 0.6f, 3.8f, 1.96f}},
  };
  // Each shadow is 0.2 lower and 0.04 less in z than its ball. The height counts in the unit
  // vector: for the ball at (4, 4, 2) the offset is (3, 4, 0) with length 5, so the x push is 0.04
  // × 0.6 = 0.024. Balls from earlier cases stay in the scene, which is why the shadow is read
  // from this ball's own controller.
  for (const Case& c : cases) {
    GameObject& ball = MakeBall(c.ball);
    app.Step(kFrame);
    const GameObject* shadow = ball.GetComponent<shot::FakeShadowController>()->shadow.Get();
    ASSERT_NE(shadow, nullptr);
    const Vec3 at = shadow->GetTransform().Position();
    EXPECT_NEAR(at.x, c.shadow.x, 1e-5f);
    EXPECT_NEAR(at.y, c.shadow.y, 1e-5f);
    EXPECT_NEAR(at.z, c.shadow.z, 1e-5f);
  }
}

TEST_F(ShadowFixture, ShadowFollowsAMovingBallAndGoesWithAPocketedOne) {
  GameObject& ball = MakeBall({2.0f, 0.0f, 2.0f});
  app.Step(kFrame);
  // The reference is copied out now, because the controller that holds it goes away with the ball.
  Ref<GameObject> shadow = ball.GetComponent<shot::FakeShadowController>()->shadow;
  ball.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
  app.Step(kFrame);
  EXPECT_NEAR(shadow->GetTransform().Position().z, -0.04f, 1e-5f);
  scene.Destroy(ball);
  // Two frames leave time for the ball and then its shadow to go.
  app.Step(kFrame);
  app.Step(kFrame);
  EXPECT_TRUE(shadow.IsGone());
}

TEST_F(ShadowFixture, MissingTemplateOrTableLeavesTheBallAlone) {
  GameObject& ball = scene.CreateObject("Ball");
  auto& controller = ball.AddComponent<shot::FakeShadowController>();
  controller.shadowTemplate = "No Such Shadow";
  // With the table set, the unknown template name is the only thing wrong with this ball.
  controller.table = table->Handle();
  GameObject& lonely = scene.CreateObject("Lonely");
  // The opposite case: the default template is there, but no table is linked.
  lonely.AddComponent<shot::FakeShadowController>();
  app.Step(kFrame);
  EXPECT_TRUE(controller.shadow.IsGone());
  EXPECT_FALSE(lonely.GetComponent<shot::FakeShadowController>()->shadow.IsGone()) << "made, just never moved";
}

TEST_F(CosmeticsFixture, FixedRotationHoldsTheWorldRotationItWasCreatedWith) {
  GameObject& ball = scene.CreateObject("Ball");
  // As a child of the ball, the sign turns with it until the component sets it back.
  GameObject& sign = scene.CreateObject("Sign", &ball);
  sign.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  const Quat created = sign.GetTransform().Rotation();
  // Added only after the sign has been turned, because the rotation it finds at creation is the
  // one it holds.
  sign.AddComponent<shot::FixRotation>();
  app.Step(kFrame);
  ball.GetTransform().SetEulerAngles({0.0f, 45.0f, 30.0f});
  EXPECT_GT(std::fabs(glm::dot(sign.GetTransform().Rotation(), created)), 0.0f);
  app.Step(kFrame);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared:
  // 1 means equal.
  EXPECT_NEAR(std::fabs(glm::dot(sign.GetTransform().Rotation(), created)), 1.0f, 1e-5f);
  // A second, different turn shows that the rotation is restored again and not just once.
  ball.GetTransform().SetEulerAngles({10.0f, 200.0f, 0.0f});
  app.Step(kFrame);
  EXPECT_NEAR(std::fabs(glm::dot(sign.GetTransform().Rotation(), created)), 1.0f, 1e-5f);
}

}  // namespace

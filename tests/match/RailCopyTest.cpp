// The return rail: pocketed balls' copies roll to the rail's end and queue up without overlapping,
// also when two balls go down in the same frame.
#include <gtest/gtest.h>

#include <vector>

#include "match/RailCopy.hpp"
#include "match/RollingScript.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

// Copies roll along x from 6 down to -6, so a copy waiting behind another rests at a larger x.
constexpr float kStart = 6.0f;
constexpr float kEnd = -6.0f;

TEST(RailCopy, CopiesShownTogetherQueueOneBehindTheOther) {
  platform::App app{testing_support::QuietConfig()};
  std::vector<GameObject*> copies;
  app.Scenes().Table().Add("Rail", [&](platform::Scene& scene) {
    GameObject& rail = scene.CreateObject("Return Rail");
    GameObject& start = scene.CreateObject("Rail Start", &rail);
    start.GetTransform().SetPosition({kStart, 0.15f, -4.0f});
    auto& rolling = rail.AddComponent<match::RollingScript>();
    rolling.Pos = start.Handle();
    for (const char* name : {"Red", "Blue", "Green"}) {
      GameObject& copy = scene.CreateObject(name, &rail);
      copy.AddComponent<match::RailCopy>().endX = kEnd;
      rolling.AllBalls.push_back(copy.Handle());
      copies.push_back(&copy);
    }
  });
  app.StartScene("Rail");
  // Lets the scene start and run for a moment before its rolling script is looked up.
  testing_support::RunFor(app, 0.1);
  match::RollingScript* rolling = match::RollingScript::instance(app);
  ASSERT_NE(rolling, nullptr);
  rolling->SetBall_Position("Red");
  // No frame runs between these two calls, so the second copy has to be given its place in the
  // queue while the first has not yet moved.
  rolling->SetBall_Position("Blue");
  testing_support::RunFor(app, 1.0);
  // Shown a second later, green checks the other case: joining a queue that is already under way.
  rolling->SetBall_Position("Green");
  // Long enough for the copies to come to rest, since the checks below expect final places, not
  // positions on the way.
  testing_support::RunFor(app, 10.0);
  const float diameter = match::RollingScript::kCopyScale;
  std::vector<float> xs;
  for (const GameObject* copy : copies) xs.push_back(copy->GetTransform().Position().x);
  // The copies lie one diameter d apart in the order they were shown: red at -6, blue at -6 + d,
  // green at -6 + 2d.
  EXPECT_NEAR(xs[0], kEnd, 1e-3f);
  EXPECT_NEAR(xs[1], kEnd + diameter, 1e-3f) << "behind the red, not on top of it";
  EXPECT_NEAR(xs[2], kEnd + 2.0f * diameter, 1e-3f);
}

}  // namespace

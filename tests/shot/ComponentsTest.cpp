#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "shot/CueController2.hpp"
#include "shot/ShotTable.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::Vec2;
using platform::Vec3;
using shot_testing::kBallHeight;
using shot_testing::ShotTable;

TEST(LineCollider, BoxLiesAlongTheGuideLine) {
  ShotTable table;
  table.GuideLine().SetPosition(0, {0, kBallHeight, 0});
  table.GuideLine().SetPosition(1, {3, kBallHeight, 4});
  table.Frames();
  platform::GameObject* boxObject = table.guide->FindChild("Line Collider");
  ASSERT_NE(boxObject, nullptr);
  const auto& box = *boxObject->GetComponent<platform::BoxCollider>();
  EXPECT_TRUE(box.IsTrigger());
  EXPECT_NEAR(box.Size().x, 5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(box.Size().y, 0.02f);
  EXPECT_FLOAT_EQ(box.Size().z, 0.08f);
  const Vec3 centre = boxObject->GetTransform().Position();
  EXPECT_NEAR(centre.x, 1.5f, 1e-4f);
  EXPECT_NEAR(centre.z, 2.0f, 1e-4f);
  const Vec3 along = boxObject->GetTransform().Right();
  EXPECT_NEAR(along.x, 0.6f, 1e-4f);
  EXPECT_NEAR(along.y, 0.0f, 1e-4f);
  EXPECT_NEAR(along.z, 0.8f, 1e-4f);
}

TEST(CueController2, KnobFollowsInsideTheBaseStopsAtItsEdgeAndRecentresOnRelease) {
  platform::App app(testing_support::QuietConfig());
  platform::Scene& scene = app.GetScene();
  platform::Canvas& canvas = platform::ui::MakeCanvas(scene, {.name = "Canvas"});
  platform::Image& base = platform::ui::MakeImage(
      scene, canvas.GetObject(), {.name = "Base", .rect = platform::ui::RectSpec::At({0, 0}, {90, 60})});
  base.GetObject().GetComponent<platform::RectTransform>()->SetPivot({0, 0});
  platform::Image& knob = platform::ui::MakeImage(
      scene, base.GetObject(), {.name = "Knob", .rect = platform::ui::RectSpec::At({0, 0}, {20, 20})});
  auto& joystick = base.GetObject().AddComponent<shot::CueController2>();
  joystick.jsContainer = platform::RefTo(base);
  joystick.joystick = platform::RefTo(knob);
  app.Step(testing_support::kFrame);

  const platform::RectTransform& baseRect = *base.GetObject().GetComponent<platform::RectTransform>();
  const platform::RectTransform& knobRect = *knob.GetObject().GetComponent<platform::RectTransform>();
  const auto at = [&](Vec2 local) {
    return platform::PointerEventData{.position = baseRect.LocalToScreen().Apply(local)};
  };

  joystick.OnPointerDown(at({45, 45}));
  EXPECT_NEAR(joystick.InputDirection.x, 0.0f, 1e-4f);
  EXPECT_NEAR(joystick.InputDirection.y, 0.5f, 1e-4f);
  EXPECT_NEAR(knobRect.AnchoredPosition().y, 10.0f, 1e-3f);

  joystick.OnDrag(at({400, 30}));
  EXPECT_NEAR(joystick.InputDirection.x, 1.0f, 1e-4f);
  EXPECT_NEAR(knobRect.AnchoredPosition().x, 30.0f, 1e-3f);
  EXPECT_NEAR(knobRect.AnchoredPosition().y, 0.0f, 1e-3f);

  joystick.OnPointerUp(at({400, 30}));
  EXPECT_EQ(knobRect.AnchoredPosition(), Vec2(0.0f));
}

}  // namespace

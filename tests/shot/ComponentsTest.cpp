/*
 * Exercises two interactive components inside a running app: the box that makes the guide line
 * pressable, and a joystick whose knob follows the pointer. The first is probed with rays cast
 * down onto the table, the second by calling its pointer handlers directly. Both tests finish
 * their set-up and step the app before they measure anything.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "shot/CueController2.hpp"
#include "shot/LineCollider.hpp"
#include "shot/ShotTable.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::Vec2;
using platform::Vec3;
using shot_testing::kBallHeight;
using shot_testing::ShotTable;

TEST(LineCollider, APressOnTheGuideLineHitsItsBoxAndOneBesideOrBeyondItMisses) {
  ShotTable table;
  // The line runs from the origin to (3, 4) in x and z, a length of 5, so distances along it are
  // easy to place.
  table.GuideLine().SetPosition(0, {0, kBallHeight, 0});
  table.GuideLine().SetPosition(1, {3, kBallHeight, 4});
  table.Frames();
  platform::GameObject* boxObject = table.guide->FindChild("Line Collider");
  ASSERT_NE(boxObject, nullptr);
  const auto* box = boxObject->GetComponent<platform::BoxCollider>();
  // Taken from the line's own width and the collider's factor, so the cases below keep their
  // meaning if either is changed.
  const float halfWidth = table.GuideLine().startWidth * shot::LineCollider::kWidthFactor * 0.5f;
  const Vec3 along{0.6f, 0.0f, 0.8f};
  // Perpendicular to the line: 0.6 * 0.8 - 0.8 * 0.6 = 0.
  const Vec3 across{0.8f, 0.0f, -0.6f};
  struct Case {
    const char* where;
    float alongLine;
    float acrossLine;
    bool hits;
  };
  // The line ends at 5, so 4.9 is still on it and 5.2 is past it. Sideways, 0.8 and 1.5 half
  // widths fall on either side of the box's edge.
  const Case cases[] = {{"on the line", 2.5f, 0.0f, true},
                        {"near the start", 0.1f, 0.0f, true},
                        {"near the end", 4.9f, 0.0f, true},
                        {"inside the band", 2.5f, 0.8f * halfWidth, true},
                        {"beside the band", 2.5f, 1.5f * halfWidth, false},
                        {"beyond the end", 5.2f, 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const Vec3 point = along * c.alongLine + across * c.acrossLine;
    // The ray starts one unit above the point and goes straight down.
    const auto hit = table.app.Physics().Raycast(point + Vec3(0.0f, 1.0f, 0.0f), {0.0f, -1.0f, 0.0f});
    // Hitting some other collider counts as a miss, so the hit is compared with this very box.
    EXPECT_EQ(hit && hit->collider.Get() == box, c.hits);
  }
}

TEST(CueController2, KnobFollowsInsideTheBaseStopsAtItsEdgeAndRecentresOnRelease) {
  platform::App app(testing_support::QuietConfig());
  platform::Scene& scene = app.GetScene();
  platform::Canvas& canvas = platform::ui::MakeCanvas(scene, {.name = "Canvas"});
  platform::Image& base = platform::ui::MakeImage(
      scene, canvas.GetObject(), {.name = "Base", .rect = platform::ui::RectSpec::At({0, 0}, {90, 60})});
  // With the pivot in the corner, local points run from 0 to 90 across and 0 to 60 up, and the
  // middle is (45, 30).
  base.GetObject().GetComponent<platform::RectTransform>()->SetPivot({0, 0});
  platform::Image& knob = platform::ui::MakeImage(
      scene, base.GetObject(), {.name = "Knob", .rect = platform::ui::RectSpec::At({0, 0}, {20, 20})});
  auto& joystick = base.GetObject().AddComponent<shot::CueController2>();
  joystick.jsContainer = platform::RefTo(base);
  joystick.joystick = platform::RefTo(knob);
  app.Step(testing_support::kFrame);

  const platform::RectTransform& baseRect = *base.GetObject().GetComponent<platform::RectTransform>();
  const platform::RectTransform& knobRect = *knob.GetObject().GetComponent<platform::RectTransform>();
  // Pointer events carry screen positions, so local points on the base are converted first.
  const auto at = [&](Vec2 local) {
    return platform::PointerEventData{.position = baseRect.LocalToScreen().Apply(local)};
  };

  // Halfway across gives x = 0, and 45 of 60 gives 2 * 0.75 - 1 = 0.5. The knob moves by a third
  // of the base's size times that: 60 / 3 * 0.5 = 10.
  joystick.OnPointerDown(at({45, 45}));
  EXPECT_NEAR(joystick.InputDirection.x, 0.0f, 1e-4f);
  EXPECT_NEAR(joystick.InputDirection.y, 0.5f, 1e-4f);
  EXPECT_NEAR(knobRect.AnchoredPosition().y, 10.0f, 1e-3f);

  // Far outside the base the input stops at 1, which holds the knob at 90 / 3 = 30.
  joystick.OnDrag(at({400, 30}));
  EXPECT_NEAR(joystick.InputDirection.x, 1.0f, 1e-4f);
  EXPECT_NEAR(knobRect.AnchoredPosition().x, 30.0f, 1e-3f);
  EXPECT_NEAR(knobRect.AnchoredPosition().y, 0.0f, 1e-3f);

  // The release comes at the same far point, so the knob recentres wherever the pointer is let go.
  joystick.OnPointerUp(at({400, 30}));
  EXPECT_EQ(knobRect.AnchoredPosition(), Vec2(0.0f));
}

}  // namespace

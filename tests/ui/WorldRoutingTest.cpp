#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"

namespace ui_tests {
namespace {

using namespace platform;

class MouseLog : public Component {
 public:
  int downs = 0;
  int ups = 0;
  int overs = 0;
  void OnMouseDown() override { ++downs; }
  void OnMouseUp() override { ++ups; }
  void OnMouseOver() override { ++overs; }
};

// A camera over the origin (72 pixels a unit) and a table box covering screen 568..712 x 288..432,
// with a 100x40 button over its middle.
class WorldRoutingTest : public UiFixture {
 protected:
  MouseLog* table = nullptr;
  Button* button = nullptr;
  int clicks = 0;

  void SetUp() override {
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    GameObject& cloth = scene.CreateObject("Table");
    cloth.AddComponent<BoxCollider>().SetSize({2.0f, 0.2f, 2.0f});
    table = &cloth.AddComponent<MouseLog>();
    button = &ui::MakeButton(scene, root, {.name = "Chat", .rect = ui::RectSpec::At({0, 0}, {100, 40}), .label = "Hi"});
    button->onClick.AddListener([this] { ++clicks; });
    Frame();
  }
};

TEST_F(WorldRoutingTest, APressOnAWidgetNeverReachesTheWorldBehindIt) {
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(table->downs, 0);
  EXPECT_EQ(table->ups, 0);

  // Beside the button the press lands on the table; a hidden or disabled button does not block.
  Tap(kCentre + Vec2(0, 50));
  EXPECT_EQ(table->downs, 1);
  button->SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(table->downs, 1);
  button->GetObject().SetActive(false);
  Tap(kCentre);
  EXPECT_EQ(table->downs, 2);
  EXPECT_EQ(table->ups, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WorldRoutingTest, TheReleaseGoesToThePressedObjectWhereverItHappens) {
  Down(kCentre + Vec2(0, 50));
  MoveTo({50, 50});
  Up({50, 50});
  EXPECT_EQ(table->downs, 1);
  EXPECT_EQ(table->ups, 1);
  // A press on nothing and a release over the table reach nobody.
  Down({50, 50});
  MoveTo(kCentre + Vec2(0, 50));
  Up(kCentre + Vec2(0, 50));
  EXPECT_EQ(table->downs, 1);
  EXPECT_EQ(table->ups, 1);
  EXPECT_EQ(app.Pointer().WorldObjectAt(kCentre + Vec2(0, 50)), &table->GetObject());
}

TEST_F(WorldRoutingTest, HoverReachesTheObjectUnderAnUncoveredPointer) {
  EXPECT_EQ(table->overs, 0);  // no pointer seen yet
  MoveTo(kCentre + Vec2(0, 50));
  Frame();
  EXPECT_EQ(table->overs, 2);
  EXPECT_FALSE(app.Pointer().PointerOverWidget());
  MoveTo(kCentre);
  EXPECT_TRUE(app.Pointer().PointerOverWidget());
  EXPECT_EQ(table->overs, 2);
  MoveTo({50, 50});
  EXPECT_EQ(table->overs, 2);
}

}  // namespace
}  // namespace ui_tests

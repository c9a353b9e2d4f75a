#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/WidgetPin.hpp"

namespace ui_tests {
namespace {

using namespace platform;

// A camera over the origin (5 units up to the top edge: 72 pixels a unit at 1280x720) and a 100x40
// widget pinned half a unit below a spot on the table.
class WidgetPinTest : public UiFixture {
 protected:
  RectTransform& widget = ui::MakeRect(scene, root, "Call", ui::RectSpec::At({0, 0}, {100, 40}));
  GameObject& spot = scene.CreateObject("Spot");

  void SetUp() override {
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    spot.GetTransform().SetPosition({2.0f, 0.0f, 1.0f});
    auto& pin = spot.AddComponent<WidgetPin>();
    pin.widget = RefTo(widget);
    pin.offset = {0.0f, 0.0f, -0.5f};
  }

  void Reshape(Vec2 size, ScreenInsets safe) {
    app.GetInput().SetScreenSize(size);
    app.GetInput().SetSafeArea(safe);
    Frame();
  }
};

TEST_F(WidgetPinTest, TheWidgetFollowsItsSpotWhateverTheScreensShape) {
  struct Case {
    const char* what;
    Vec2 size;
    ScreenInsets safe;
    Vec2 centre;  // the spot on that screen: the camera keeps 16:9's width on a narrower one
  };
  const Case cases[] = {
      {"16:9", {1280, 720}, {}, {784, 324}},
      {"4:3, 115.2 pixels a unit", {2048, 1536}, {}, {1254.4f, 710.4f}},
      {"a phone with a cut-out, 108 pixels a unit",
       {2340, 1080},
       {.left = 100, .right = 60, .bottom = 30},
       {1386, 486}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reshape(c.size, c.safe);
    const Vec2 centre = widget.ScreenBounds().Center();
    EXPECT_NEAR(centre.x, c.centre.x, 0.01f);
    EXPECT_NEAR(centre.y, c.centre.y, 0.01f);
  }
}

TEST_F(WidgetPinTest, ASpotPastTheEdgeKeepsTheWidgetWholeInsideTheSafeArea) {
  spot.GetTransform().SetPosition({40.0f, 0.0f, -40.0f});
  Reshape({2340, 1080}, {.left = 100, .right = 60, .bottom = 30});
  const Rect box = widget.ScreenBounds();
  EXPECT_NEAR(box.x + box.width, 2340.0f - 60.0f, 0.01f);
  EXPECT_NEAR(box.y + box.height, 1080.0f - 30.0f, 0.01f);
  spot.GetTransform().SetPosition({-40.0f, 0.0f, 40.0f});
  Reshape({2340, 1080}, {.left = 60, .right = 100, .bottom = 30});
  EXPECT_NEAR(widget.ScreenBounds().x, 60.0f, 0.01f);
  EXPECT_NEAR(widget.ScreenBounds().y, 0.0f, 0.01f);
}

}  // namespace
}  // namespace ui_tests

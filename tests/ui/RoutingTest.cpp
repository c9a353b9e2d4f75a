/*
 * Checks which object receives a press, a drag, a release or a click when widgets overlap, nest,
 * hide or disappear. The tests build widgets under the fixture's root, drive the pointer one frame
 * per event, and read click counters or the notices kept by PlainLog. Positions given to widgets
 * are canvas units from the centre with y up, while pointer positions are screen pixels with y
 * down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "platform/core/GameObject.hpp"

namespace ui_tests {
namespace {

using namespace platform;

// Hears every pointer notice its object gets, without being a handler itself.
class PlainLog : public Component {
 public:
  std::vector<std::string> heard;
  void OnPointerDown(const PointerEventData&) override { heard.push_back("down"); }
  void OnDrag(const PointerEventData&) override { heard.push_back("drag"); }
  void OnPointerUp(const PointerEventData&) override { heard.push_back("up"); }
};

class RoutingTest : public UiFixture {
 protected:
  // The listener keeps a reference to the caller's counter, so the button must not be clicked once
  // that counter is out of scope.
  Button& MakeCountingButton(GameObject& parent, ui::RectSpec rect, int& clicks) {
    Button& button = ui::MakeButton(scene, parent, {.name = "Button", .rect = rect, .label = "Go"});
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
};

TEST_F(RoutingTest, ButtonClicksOnPressAndReleaseOverIt) {
  int clicks = 0;
  Button& button = MakeCountingButton(root, ui::RectSpec::At({0, 0}, {200, 80}), clicks);
  Down(kCentre);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(clicks, 0);
  Up(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.IsPressed());

  // Pressed, slid off and released outside: no click.
  Down(kCentre);
  MoveTo({100, 100});
  Up({100, 100});
  EXPECT_EQ(clicks, 1);
  // Released over the button after a press elsewhere: no click either.
  Down({100, 100});
  MoveTo(kCentre);
  Up(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, AButtonThatIsNotInteractableIgnoresClicksButStillTakesThePress) {
  int backClicks = 0;
  int frontClicks = 0;
  MakeCountingButton(root, ui::RectSpec::At({0, 0}, {400, 200}), backClicks);
  // Made second over the same centre, so it lies in front. The larger button behind would count
  // the tap if the disabled one let it through.
  Button& front = MakeCountingButton(root, ui::RectSpec::At({0, 0}, {200, 80}), frontClicks);
  front.SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(frontClicks, 0);
  EXPECT_EQ(backClicks, 0);
  EXPECT_FALSE(front.IsPressed());
  // A direct call is refused as well, not just pointer input.
  front.Click();
  EXPECT_EQ(frontClicks, 0);

  front.SetInteractable(true);
  Tap(kCentre);
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(RoutingTest, TheTopmostWidgetTakesThePress) {
  int lowClicks = 0;
  int highClicks = 0;
  Canvas& overlay = ui::MakeCanvas(scene, {.name = "Overlay", .sortOrder = 5});
  MakeCountingButton(overlay.GetObject(), ui::RectSpec::At({0, 0}, {200, 80}), highClicks);
  // The low button is made last, so the overlay wins by its sort order of 5 and not by being
  // newer.
  MakeCountingButton(root, ui::RectSpec::At({0, 0}, {200, 80}), lowClicks);
  Tap(kCentre);
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 0);

  overlay.GetObject().SetActive(false);
  Tap(kCentre);
  EXPECT_EQ(lowClicks, 1);
}

TEST_F(RoutingTest, HiddenPanelsAndLabelsDoNotTakeThePointer) {
  int clicks = 0;
  MakeCountingButton(root, ui::RectSpec::At({0, 0}, {200, 80}), clicks);
  Image& panel = ui::MakeImage(scene, root, {.name = "Panel", .rect = ui::RectSpec::Stretch()});
  panel.GetObject().SetActive(false);
  // Stretched over the button and made after it, yet the tap below still counts, because a label
  // does not catch the pointer.
  ui::MakeText(scene, root, {.name = "Caption", .rect = ui::RectSpec::Stretch(), .text = "over everything"});
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);

  // Once active, the image covers the button and takes the tap, so the count stays at 1.
  panel.GetObject().SetActive(true);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, APressBubblesFromTheGraphicUpToTheNearestHandler) {
  // A joystick: a game component on the base hears presses and drags on the knob above it.
  Image& pad = ui::MakeImage(scene, root, {.name = "Pad", .rect = ui::RectSpec::At({0, 0}, {300, 300})});
  PlainLog& padLog = pad.GetObject().AddComponent<PlainLog>();
  ui::MakeImage(scene, pad.GetObject(), {.name = "Knob", .rect = ui::RectSpec::At({0, 0}, {60, 60})});
  Down(kCentre);
  // Five pixels is too little to start a drag, so this move leaves no entry. The moves to 30 and
  // 60 give the two drags expected below.
  MoveTo(kCentre + Vec2(5, 0));
  MoveTo(kCentre + Vec2(30, 0));
  MoveTo(kCentre + Vec2(60, 0));
  Up(kCentre + Vec2(60, 0));
  // A drag starts past the threshold.
  EXPECT_EQ(padLog.heard, (std::vector<std::string>{"down", "drag", "drag", "up"}));

  // A handler on the way ends the bubbling: the outer panel hears nothing of presses on a button.
  PlainLog& rootLog = root.AddComponent<PlainLog>();
  int clicks = 0;
  MakeCountingButton(root, ui::RectSpec::At({0, 300}, {200, 80}), clicks);
  // Canvas y of 300 above the centre is screen y 360 - 300 = 60, hence the minus.
  Tap(kCentre - Vec2(0, 300));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(rootLog.heard.empty());
}

TEST_F(RoutingTest, ASwipeOverAButtonInsideAScrollViewScrollsAndDoesNotClick) {
  int clicks = 0;
  ui::ScrollView view = ui::MakeScrollView(
      scene, root, {.rect = ui::RectSpec::At({0, 0}, {400, 100}), .cellSize = {100, 100}, .contentSize = {1000, 100}});
  Button& item = MakeCountingButton(view.content.GetObject(), {}, clicks);
  Frame();
  // The item was made with an empty rect spec, so the test asks for its place after a frame
  // instead of assuming one.
  const Vec2 start = item.GetObject().GetComponent<RectTransform>()->ScreenBounds().Center();
  const Vec2 before = view.content.AnchoredPosition();
  Down(start);
  MoveTo(start - Vec2(40, 0));
  // The press first goes to the item. Once the swipe turns into a scroll the item loses it, which
  // is why the release does not click.
  EXPECT_FALSE(item.IsPressed());
  Up(start - Vec2(40, 0));
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(view.content.AnchoredPosition().x, before.x - 20.0f);

  // A still tap on the item is a click.
  view.scrollRect.StopMovement();
  Frame();
  const Vec2 now = item.GetObject().GetComponent<RectTransform>()->ScreenBounds().Center();
  Tap(now);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, OddPointerEventsReachNobodyAndNeverCrash) {
  int clicks = 0;
  MakeCountingButton(root, ui::RectSpec::At({0, 0}, {200, 80}), clicks);
  // A release with no press before it.
  Up(kCentre);
  MoveTo({-1e9f, 1e9f});
  Down({std::nanf(""), 0});
  Down({1e30f, 1e30f});
  MoveTo(kCentre);
  Up(kCentre);
  EXPECT_EQ(clicks, 0);
  // A press whose button is destroyed before the release.
  Button& doomed = MakeCountingButton(root, ui::RectSpec::At({0, 200}, {200, 80}), clicks);
  Down(kCentre - Vec2(0, 200));
  // The press is still held here. After this the doomed reference must not be used, and the
  // release must find no button to click.
  scene.Destroy(doomed.GetObject());
  Frame();
  Up(kCentre - Vec2(0, 200));
  EXPECT_EQ(clicks, 0);
  // Shows that routing still works after all the odd input.
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_tests

/*
 * Drives a snapping carousel through its real scene, view and buttons, and checks where the
 * content rests, which item is current and how large each item is drawn. Build registers a scene
 * builder and starts that scene, which fills in the fixture's pointers, so it comes first in each
 * test. Tests then move the content by button, by pointer or by placing it directly, let frames
 * pass, and compare its position with the snap positions. With five items in a row those are 240,
 * 120, 0, -120 and -240.
 */
#include <gtest/gtest.h>

#include <string>

#include "EconomyDevice.hpp"
#include "economy/ScrollRectSnapController.hpp"
#include "platform/ui/WidgetBuilder.hpp"

namespace {

using economy::ScrollRectSnapController;
using namespace platform;

// The defaults describe the row of five that most tests use; a test names just the fields it
// changes. The scene name matters too, since the carousel starts on another item in MainScene.
struct CarouselShape {
  int items = 5;
  bool row = true;
  std::string scene = "Carousel";
};

// A carousel of 100x100 items 20 apart (a pitch of 120), scales 1 and 0.5, centred on screen.
class CarouselTest : public ::testing::Test {
 protected:
  void Build(CarouselShape shape) {
    // The shape is captured by value because the scene table holds the builder beyond this
    // statement. The fixture's pointers stay null until the scene is started below.
    device.app.Scenes().Table().Add(shape.scene, [this, shape](Scene& scene) {
      GameObject& canvas = ui::MakeCanvas(scene, {.name = "Canvas"}).GetObject();
      ui::ScrollView view = ui::MakeScrollView(
          scene, canvas,
          {.name = "View", .rect = ui::RectSpec::At({0, 0}, {300, 300}), .cellSize = {0, 0}, .spacing = {0, 0}});
      // Centred anchors and pivot put position 0 at the middle of the content, so the snap
      // positions lie symmetrically around 0.
      view.content.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      view.content.SetPivot({0.5f, 0.5f});
      for (int i = 0; i < shape.items; ++i)
        ui::MakeImage(scene, view.content.GetObject(), {.name = "Item " + std::to_string(i)});
      snap = &view.content.GetObject().AddComponent<ScrollRectSnapController>();
      // Size 100 plus spacing 20 gives the pitch of 120 behind the positions expected in the
      // tests.
      snap->cellSizeX = 100;
      snap->cellSizeY = 100;
      snap->spacing = 20;
      snap->lerpingSpeed = 0.5f;
      snap->focusedElementScale = 1.0f;
      snap->unfocusedElementsScale = 0.5f;
      snap->horizontalList = shape.row;
      snap->useButtons = true;
      backward = &ui::MakeButton(scene, canvas,
                                 {.name = "Backward", .rect = ui::RectSpec::At({-500, -300}, {80, 80}), .label = "<"});
      forward = &ui::MakeButton(scene, canvas,
                                {.name = "Forward", .rect = ui::RectSpec::At({500, -300}, {80, 80}), .label = ">"});
      snap->backwardButton = RefTo(*backward);
      snap->forwardButton = RefTo(*forward);
      // The buttons reach the carousel through these listeners, so Click() in a test takes the
      // same path as a tap on screen.
      backward->onClick.AddListener(RefTo(*snap), &ScrollRectSnapController::BackwardButtonPressed);
      forward->onClick.AddListener(RefTo(*snap), &ScrollRectSnapController::ForwardButtonPressed);
    });
    device.Start(shape.scene);
  }

  // Position along the axis the carousel scrolls on: x for a row, y for a column.
  float Position() const {
    const Vec3 at = snap->GetTransform().LocalPosition();
    return snap->horizontalList ? at.x : at.y;
  }
  // Changes the scrolling axis alone and keeps the other coordinates. Hold the pointer first, or
  // the carousel starts snapping away from the place given.
  void PlaceAt(float p) {
    Vec3 at = snap->GetTransform().LocalPosition();
    (snap->horizontalList ? at.x : at.y) = p;
    snap->GetTransform().SetLocalPosition(at);
  }
  float ScaleOf(int item) const {
    return snap->listOfCharacters[static_cast<std::size_t>(item)]->GetTransform().LocalScale().x;
  }
  // Long enough for a snap to finish and for the 0.4 s button guard to run out, so a press after
  // it counts.
  void Settle() { device.Seconds(1.5); }
  // Holds the pointer down in an empty corner, so the carousel neither snaps nor drags.
  void HoldPointer() {
    device.app.GetInput().InjectPointerDown({5, 5});
    // The press has to be seen in a frame before a test moves the content.
    device.Frames(1);
  }
  // Steps no frame itself; the release takes effect in the frames the caller runs next.
  void ReleasePointer() { device.app.GetInput().InjectPointerUp({5, 5}); }

  economy_testing::EconomyDevice device;
  ScrollRectSnapController* snap = nullptr;
  Button* backward = nullptr;
  Button* forward = nullptr;
};

TEST_F(CarouselTest, RowLayoutComesToRestOnTheFirstItem) {
  Build({});
  const auto* view = snap->GetObject().Parent()->GetComponent<RectTransform>();
  EXPECT_EQ(view->Size(), Vec2(100, 100)) << "the view is one item";
  Settle();
  // Five items at a pitch of 120 span 480 between the first and last centres, so the first is
  // centred with the content moved 240 to the right.
  EXPECT_NEAR(Position(), 240.0f, 0.01f);
  EXPECT_EQ(snap->currentCharacter, 0);
  EXPECT_FALSE(snap->lerping);
  EXPECT_FLOAT_EQ(ScaleOf(0), 1.0f);
  for (int i = 1; i < 5; ++i) EXPECT_FLOAT_EQ(ScaleOf(i), 0.5f);
  EXPECT_FALSE(backward->Interactable());
  EXPECT_TRUE(forward->Interactable());
  // A button that leads nowhere is faded as well as disabled; at the first item that is the
  // backward one.
  EXPECT_FLOAT_EQ(backward->GetObject().GetComponent<Image>()->color.a, 0.3f);
  EXPECT_FLOAT_EQ(forward->GetObject().GetComponent<Image>()->color.a, 1.0f);
}

TEST_F(CarouselTest, EachItemsRestingPlaceShowsThatItemWholeInTheView) {
  Build({});
  const auto* view = snap->GetObject().Parent()->GetComponent<RectTransform>();
  Settle();
  HoldPointer();
  for (int item = 0; item < 5; ++item) {
    SCOPED_TRACE(item);
    // In a row, item i rests at snapPositions[i]. The pointer is still held, so the frame that
    // follows updates scales without moving the content.
    PlaceAt(snap->snapPositions[static_cast<std::size_t>(item)]);
    device.Frames(1);
    const auto* shown = snap->listOfCharacters[static_cast<std::size_t>(item)]->GetComponent<RectTransform>();
    const Rect placed = shown->ScreenBounds();
    const Rect window = view->ScreenBounds();
    EXPECT_NEAR(placed.x, window.x, 0.01f);
    EXPECT_NEAR(placed.y, window.y, 0.01f);
    // The sizes match because the current item is at scale 1 and the view is one item wide; at
    // scale 0.5 it would fill half of it.
    EXPECT_NEAR(placed.width, window.width, 0.01f);
    EXPECT_NEAR(placed.height, window.height, 0.01f);
  }
  ReleasePointer();
}

TEST_F(CarouselTest, ReleasedBetweenItemsSnapsToTheNearestWindow) {
  Build({});
  Settle();
  struct Case {
    float releasedAt;
    int item;
  };
  // Windows reach half a pitch, 60, to each side of a snap position. Item 0 rests at 240, so 181
  // is still its own and 179 belongs to item 1; item 2 rests at 0, so -50 is its own and -61
  // belongs to item 3.
  for (const Case c : {Case{181, 0}, Case{179, 1}, Case{-50, 2}, Case{-61, 3}, Case{-400, 3}}) {
    const int before = snap->currentCharacter;
    HoldPointer();
    PlaceAt(c.releasedAt);
    ReleasePointer();
    Settle();
    // Outside every window (far past the end) the carousel stays with its item; the view's spring
    // brings it back inside, onto the last item, where it then snaps.
    const int expected = c.releasedAt < -300 ? 4 : c.item;
    EXPECT_EQ(snap->currentCharacter, expected) << "released at " << c.releasedAt << " after item " << before;
    EXPECT_NEAR(Position(), snap->snapPositions[static_cast<std::size_t>(expected)], 0.01f);
  }
}

TEST_F(CarouselTest, NeighboursShrinkLinearlyToTheUnfocusedScaleOnePitchAway) {
  Build({});
  Settle();
  HoldPointer();
  struct Case {
    float p;
    float current, next;
  };
  // Just short of half a pitch from item 0 (still its window) both are nearly halfway.
  for (const Case c : {Case{240, 1.0f, 0.5f}, Case{210, 0.875f, 0.625f}, Case{180.5f, 0.752f, 0.748f}}) {
    PlaceAt(c.p);
    device.Frames(1);
    EXPECT_EQ(snap->currentCharacter, 0);
    EXPECT_NEAR(ScaleOf(0), c.current, 0.01f) << "at " << c.p;
    EXPECT_NEAR(ScaleOf(1), c.next, 0.01f) << "at " << c.p;
  }
  ReleasePointer();
}

TEST_F(CarouselTest, StepButtonsMoveOneItemAndIgnoreASecondPressWithinTheGuard) {
  Build({});
  Settle();
  forward->Click();
  forward->Click();
  EXPECT_EQ(snap->currentCharacter, 1) << "the second tap falls in the 0.4 s guard";
  EXPECT_TRUE(snap->buttonPressed);
  // Still inside the guard, so the next press is refused too.
  device.Seconds(0.35);
  forward->Click();
  EXPECT_EQ(snap->currentCharacter, 1);
  // Now 0.45 s after the accepted press. The guard is over, which shows that the refused press at
  // 0.35 s did not start it again.
  device.Seconds(0.1);
  EXPECT_FALSE(snap->buttonPressed);
  forward->Click();
  EXPECT_EQ(snap->currentCharacter, 2);
  Settle();
  EXPECT_NEAR(Position(), 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(ScaleOf(2), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(1), 0.5f);
  EXPECT_TRUE(backward->Interactable());
  backward->Click();
  Settle();
  EXPECT_EQ(snap->currentCharacter, 1);
  EXPECT_NEAR(Position(), 120.0f, 0.01f);
}

TEST_F(CarouselTest, APlayerDragsToTheNextItemAndTapsTheStepButton) {
  Build({});
  Settle();
  Input& input = device.app.GetInput();
  // Drag the row one pitch to the left over the view in the middle of the screen.
  input.InjectPointerDown({640, 360});
  device.Frames(1);
  // Twelve moves of 10 take the pointer from 640 to 520, exactly one pitch of 120, which carries
  // the content from 240 to 120.
  for (float x = 630; x >= 520; x -= 10) {
    input.InjectPointerMove({x, 360});
    device.Frames(2);
  }
  EXPECT_TRUE(snap->holdingRect);
  // Held still before the release, so the row does not coast on.
  device.Frames(20);
  input.InjectPointerUp({520, 360});
  Settle();
  EXPECT_FALSE(snap->holdingRect);
  EXPECT_EQ(snap->currentCharacter, 1);
  EXPECT_NEAR(Position(), 120.0f, 0.01f);

  // The forward button sits at canvas (500, -300): screen (1140, 660).
  input.InjectPointerDown({1140, 660});
  device.Frames(1);
  input.InjectPointerUp({1140, 660});
  device.Frames(1);
  Settle();
  EXPECT_EQ(snap->currentCharacter, 2);
  EXPECT_NEAR(Position(), 0.0f, 0.01f);
}

TEST_F(CarouselTest, ColumnRunsTopDownAndSnapsAlongY) {
  Build({.items = 3, .row = false});
  // The list runs from high to low as in a row, but in a column item i rests at the entry counted
  // from the end: item 0 at -120, item 2 at 120.
  EXPECT_EQ(snap->snapPositions, (std::vector<float>{120, 0, -120}));
  // Three items of 100 and two gaps of 20 make 340.
  EXPECT_EQ(snap->GetObject().GetComponent<RectTransform>()->Size(), Vec2(100, 340));
  Settle();
  // The top item shows with the content raised least: the last snap position.
  EXPECT_EQ(snap->currentCharacter, 0);
  EXPECT_NEAR(Position(), -120.0f, 0.01f);
  EXPECT_FALSE(backward->Interactable());
  EXPECT_TRUE(forward->Interactable());
  forward->Click();
  Settle();
  EXPECT_EQ(snap->currentCharacter, 1);
  EXPECT_NEAR(Position(), 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(ScaleOf(1), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(0), 0.5f);
  device.Seconds(0.5);
  forward->Click();
  Settle();
  EXPECT_EQ(snap->currentCharacter, 2);
  EXPECT_NEAR(Position(), 120.0f, 0.01f);
  EXPECT_FALSE(forward->Interactable());
  EXPECT_TRUE(backward->Interactable());
}

TEST_F(CarouselTest, InASceneNamedMainSceneItStartsOnTheSecondItem) {
  // Nothing but the scene name differs from the default shape. The carousel is already on item 1
  // when the scene starts, and still has to glide to 120.
  Build({.scene = "MainScene"});
  EXPECT_EQ(snap->currentCharacter, 1);
  EXPECT_TRUE(snap->lerping);
  Settle();
  EXPECT_EQ(snap->currentCharacter, 1);
  EXPECT_NEAR(Position(), 120.0f, 0.01f);
}

TEST_F(CarouselTest, OneItemHasOneSnapPositionAndBothButtonsDisabled) {
  Build({.items = 1});
  Settle();
  // A single item is already centred at 0, and being both first and last it leaves neither button
  // anywhere to go.
  EXPECT_EQ(snap->snapPositions, std::vector<float>{0});
  EXPECT_FALSE(backward->Interactable());
  EXPECT_FALSE(forward->Interactable());
  EXPECT_FLOAT_EQ(ScaleOf(0), 1.0f);
}

}  // namespace

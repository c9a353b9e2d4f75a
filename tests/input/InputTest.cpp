/*
 * Feeds pointer, finger, key and text events to an Input by hand and checks what a game would then
 * read from it. Injected events wait for BeginFrame, which turns them into the state the getters
 * report, so a test injects, begins a frame and reads. Press and release edges, keys and text
 * edits last one frame, while the position and the held button carry over. Screen size and safe
 * area take effect at once, without a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"

namespace {

using platform::Input;
using platform::PointerPhase;
using platform::Vec2;

// Each test gets a fresh fixture, so no held button or finger leaks from one test to the next.
class InputTest : public ::testing::Test {
 protected:
  InputTest() { log.SetEcho(false); }
  // Declared before the input that is constructed with it: members are built in this order and
  // destroyed in reverse, so the log outlives the input.
  platform::Log log;
  Input input{log};
};

TEST_F(InputTest, EventsInjectedBeforeAFrameAreSeenByThatFrameOnly) {
  input.InjectPointerDown({100, 200});
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_FALSE(input.GetMouseButtonUp());
  EXPECT_EQ(input.MousePosition(), Vec2(100, 200));

  input.InjectPointerMove({150, 210});
  input.BeginFrame();
  // The press edge is gone after one frame, but the button still reads as held until a release
  // arrives.
  EXPECT_FALSE(input.GetMouseButtonDown());
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_EQ(input.MousePosition(), Vec2(150, 210));
  // The press position stays where the button went down while the mouse position follows the move,
  // so a drag can be measured from the two.
  EXPECT_EQ(input.PressPosition(), Vec2(100, 200));

  input.InjectPointerUp({160, 220});
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_FALSE(input.GetMouseButton());

  // A frame with nothing injected still has work to do: it clears the release edge and the event
  // list of the frame before.
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonUp());
  EXPECT_TRUE(input.PointerEvents().empty());
}

TEST_F(InputTest, ATapBetweenTwoFramesReadsAsPressThenRelease) {
  input.InjectPointerDown({10, 10});
  input.InjectPointerMove({12, 10});
  input.InjectPointerUp({14, 10});
  // Press and release arrived before the same frame. The release is held back, so this frame shows
  // the button down with two events, the press and the move.
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_FALSE(input.GetMouseButtonUp());
  ASSERT_EQ(input.PointerEvents().size(), 2u);
  EXPECT_EQ(input.PointerEvents()[1].phase, PointerPhase::Move);

  // Nothing new is injected: the release held back from the last frame comes through here and
  // brings its own position, 14, 10.
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_FALSE(input.GetMouseButton());
  EXPECT_EQ(input.MousePosition(), Vec2(14, 10));
}

TEST_F(InputTest, OddPointerEventsAreAbsorbed) {
  input.InjectPointerUp({5, 5});  // a release without a press
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonUp());
  // The stray release leaves no trace, not even a known pointer position.
  EXPECT_FALSE(input.PointerKnown());

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Neither NaN nor infinity can be clamped to a useful place, so both presses are dropped with a
  // log line and no button goes down.
  input.InjectPointerDown({nan, 3});
  input.InjectPointerDown({std::numeric_limits<float>::infinity(), 3});
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButton());
  EXPECT_TRUE(log.Contains("non-finite"));

  // Huge but finite coordinates are clamped to the limit instead of dropped, so this one counts as
  // the press and sets the press position.
  input.InjectPointerDown({1e30f, -1e30f});
  input.InjectPointerDown({20, 20});  // a second press while held only moves
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_EQ(input.MousePosition(), Vec2(20, 20));
  EXPECT_EQ(input.PressPosition(), Vec2(Input::kCoordinateLimit, -Input::kCoordinateLimit));
}

TEST_F(InputTest, KeysLastOneFrameAndIgnoreCase) {
  input.InjectKey("Escape");
  input.InjectKey("");
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown("escape"));
  EXPECT_TRUE(input.GetKeyDown("ESCAPE"));
  EXPECT_FALSE(input.GetKeyDown("return"));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown("escape"));
}

TEST_F(InputTest, TypingKeepsItsOrder) {
  input.InjectText("ab");
  input.InjectBackspace();
  input.InjectText("");
  input.InjectText("c");
  input.BeginFrame();
  // Three edits from four calls: the empty text adds no entry, and the backspace keeps its place
  // between "ab" and "c".
  ASSERT_EQ(input.TextEdits().size(), 3u);
  EXPECT_EQ(input.TextEdits()[0].text, "ab");
  EXPECT_TRUE(input.TextEdits()[1].backspace);
  EXPECT_EQ(input.TextEdits()[2].text, "c");
  input.BeginFrame();
  EXPECT_TRUE(input.TextEdits().empty());
}

TEST_F(InputTest, ScreenSizeRefusesNonsense) {
  input.SetScreenSize({1920, 1080});
  // One bad component, zero or NaN, refuses the whole size, and the last good one stays.
  input.SetScreenSize({0, 1080});
  input.SetScreenSize({std::nanf(""), 5});
  EXPECT_EQ(input.ScreenSize(), Vec2(1920, 1080));
}

}  // namespace

TEST_F(InputTest, TheFirstFingerIsThePointerAndASecondFingerChangesNothing) {
  input.InjectFingerDown(5, {100, 100});
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_TRUE(input.FingerIsPointer());

  // A second finger lands, moves and lifts while the first one aims.
  input.InjectFingerDown(9, {600, 300});
  input.InjectFingerMove(9, {650, 320});
  input.InjectFingerMove(5, {120, 110});
  input.InjectFingerUp(9, {650, 320});
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_FALSE(input.GetMouseButtonUp());
  EXPECT_EQ(input.MousePosition(), Vec2(120, 110));
  // Four finger events went in, but finger 9 is not the pointer, so its landing, move and lift
  // leave no entry; the one event is finger 5's move.
  ASSERT_EQ(input.PointerEvents().size(), 1u);

  input.InjectFingerUp(5, {125, 112});
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp());
  EXPECT_FALSE(input.FingerIsPointer());

  // Once the first finger is gone, the next one takes the pointer.
  input.InjectFingerDown(9, {400, 200});
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown());
  EXPECT_EQ(input.MousePosition(), Vec2(400, 200));
}

TEST_F(InputTest, MouseEventsAreIgnoredWhileAFingerIsThePointer) {
  input.InjectFingerDown(1, {50, 50});
  input.InjectPointerUp({50, 50});
  input.InjectPointerMove({900, 700});
  input.BeginFrame();
  // A release can be held back by one frame, as with a quick tap, so the second frame would expose
  // a mouse release that had slipped through.
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButton());
  EXPECT_EQ(input.MousePosition(), Vec2(50, 50));
}

TEST_F(InputTest, AFingerLostInTheBackgroundLetsTheNextTouchTakeOverTheHeldPointer) {
  input.InjectFingerDown(1, {50, 50});
  input.BeginFrame();
  // Forgetting the finger does not release the button. The next finger therefore continues the
  // held press: the position jumps to it, but no new press edge appears.
  input.ForgetFingers();
  input.InjectFingerDown(2, {80, 60});
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonDown());
  EXPECT_EQ(input.MousePosition(), Vec2(80, 60));
  input.InjectFingerUp(2, {80, 60});
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp());
}

TEST_F(InputTest, SafeAreaInsetsAreReadAsFourWholeNumbersAndHeldToTheScreen) {
  const auto read = platform::ScreenInsets::Parse("100,0,60,30");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->left, 100.0f);
  EXPECT_EQ(read->right, 60.0f);
  EXPECT_EQ(read->bottom, 30.0f);
  // Refused in turn: an empty string, too few and too many values, an empty field, a negative, a
  // value too large, letters, and a trailing space after four good numbers.
  for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,,3,4", "-1,0,0,0", "1001,0,0,0", "a,b,c,d", "1,2,3,4 "}) {
    EXPECT_FALSE(platform::ScreenInsets::Parse(bad)) << bad;
  }
  input.SetSafeArea(*read);
  EXPECT_EQ(input.SafeArea().left, 100.0f);
  // Insets that leave less than half the 1280x720 screen are refused; the last good ones stay.
  input.SetSafeArea({.left = 400, .right = 300});
  // 400 + 300 takes 700 of the 1280 width and leaves 580, less than the 640 that is half.
  EXPECT_EQ(input.SafeArea().left, 100.0f);
}

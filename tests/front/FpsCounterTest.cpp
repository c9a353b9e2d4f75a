// The frame-rate readout: frames counted per second, shown once the second is complete.
#include <gtest/gtest.h>

#include "front/FpsCounter.hpp"
#include "platform/App.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestDevice.hpp"

namespace {
using namespace platform;

// The counter and the Text sit on the same object, and the counter writes its figure into that
// Text.
struct FpsFixture : ::testing::Test {
  App app{testing_support::QuietConfig()};
  Text* text = nullptr;
  front::FpsCounter* counter = nullptr;
  void SetUp() override {
    GameObject& object = app.GetScene().CreateObject("Fps");
    text = &object.AddComponent<Text>();
    counter = &object.AddComponent<front::FpsCounter>();
  }
};

TEST_F(FpsFixture, FirstFigureAppearsWithTheFrameThatCompletesTheSecond) {
  for (int i = 0; i < 3; ++i) app.Step(0.3);
  EXPECT_EQ(text->GetText(), "") << "0.9 s: nothing yet";
  // The total becomes 1.2 s, so four frames are shown and the count starts again from 0.
  app.Step(0.3);
  EXPECT_EQ(text->GetText(), "4 fps") << "the crossing frame counts";
  EXPECT_EQ(counter->fps, 0);
  EXPECT_EQ(counter->time, 0.0f) << "the overshoot is dropped, not carried";
}

TEST_F(FpsFixture, ExactlyOneSecondCountsAsReached) {
  // 0.25 is exact in binary, so four steps add up to exactly 1 with no rounding to hide behind.
  for (int i = 0; i < 4; ++i) app.Step(0.25);
  EXPECT_EQ(text->GetText(), "4 fps");
  for (int i = 0; i < 10; ++i) app.Step(0.1);
  EXPECT_EQ(text->GetText(), "10 fps") << "the next second counts afresh";
}

TEST_F(FpsFixture, ALongStallShowsOneFrame) {
  app.Step(0.016);
  app.Step(2.5);
  // The figure is the number of frames counted, here two, and is not divided by the 2.516 s they
  // took.
  EXPECT_EQ(text->GetText(), "2 fps");
}

}  // namespace

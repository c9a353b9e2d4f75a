#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/FramePacer.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::FramePacer;
using testing_support::kFrame;

// Frames of one second at 60 Hz: how many the pacer draws when the picture is the one given.
int DrawnInASecond(FramePacer& pacer, double& now, auto pictureAt) {
  int drawn = 0;
  for (int frame = 0; frame < 60; ++frame, now += kFrame) {
    if (!pacer.Due(now)) continue;
    pacer.Drew(now, pictureAt(frame));
    ++drawn;
  }
  return drawn;
}

TEST(FramePacer, DrawsEveryFrameWhileThePictureChangesAndOnlyNowAndThenOnceItStandsStill) {
  FramePacer pacer;
  double now = 0.0;
  EXPECT_EQ(DrawnInASecond(pacer, now, [](int frame) { return static_cast<std::uint64_t>(frame); }), 60);
  // Still from here on: half a second more at the full rate, then two frames a second.
  const int settling = DrawnInASecond(pacer, now, [](int) { return 7u; });
  EXPECT_GE(settling, 30);
  EXPECT_LE(settling, 33);
  EXPECT_TRUE(pacer.Idle(now));
  EXPECT_EQ(DrawnInASecond(pacer, now, [](int) { return 7u; }), 2);

  pacer.Touched(now);
  EXPECT_TRUE(pacer.Due(now)) << "a touch is drawn at once";
  EXPECT_FALSE(pacer.Idle(now));
  // A change found by one of the idle frames brings the full rate back.
  FramePacer probing;
  double later = 0.0;
  DrawnInASecond(probing, later, [](int) { return 1u; });
  DrawnInASecond(probing, later, [](int) { return 1u; });
  EXPECT_GE(DrawnInASecond(probing, later, [](int frame) { return static_cast<std::uint64_t>(frame + 2); }), 30);
  EXPECT_EQ(DrawnInASecond(probing, later, [](int frame) { return static_cast<std::uint64_t>(frame + 100); }), 60);
}

// The real window (SDL's dummy video driver): a menu that stands still is drawn a few times a
// second, and the pointer brings the full rate back.
TEST(FramePacer, AStillMenuInTheWindowIsDrawnAFewTimesASecond) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  platform::AppConfig config = testing_support::QuietConfig();
  config.headless = false;
  platform::App app(config);
  app.Scenes().Table().Add("Still", [](platform::Scene& scene) {
    platform::GameObject& canvas = platform::ui::MakeCanvas(scene, {.name = "Canvas"}).GetObject();
    platform::ui::MakeImage(scene, canvas, {.name = "Panel", .rect = platform::ui::RectSpec::At({0, 0}, {300, 200})});
  });
  app.StartScene("Still");
  if (!app.GetRenderer().OpenWindow({.width = 640, .height = 360})) GTEST_SKIP() << "no SDL video driver";
  auto presentedIn = [&](double seconds) {
    int presented = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      app.Step(kFrame);
      presented += app.GetRenderer().Presented() ? 1 : 0;
    }
    return presented;
  };
  presentedIn(1.0);
  EXPECT_LE(presentedIn(2.0), 5);
  app.GetInput().InjectPointerMove({100, 100});
  app.Step(kFrame);
  EXPECT_TRUE(app.GetRenderer().Presented());
}

}  // namespace

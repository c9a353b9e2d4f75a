#pragma once
// A headless device with one canvas at the reference size (1 canvas unit = 1 screen pixel,
// canvas centre at screen (640, 360)) and a pointer driven frame by frame.
#include <gtest/gtest.h>

#include "platform/App.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "support/TestDevice.hpp"

namespace ui_tests {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr platform::Vec2 kCentre{640.0f, 360.0f};

  platform::App app{testing_support::QuietConfig()};
  platform::Scene& scene = app.GetScene();
  platform::Canvas& canvas = platform::ui::MakeCanvas(scene, {});
  platform::GameObject& root = canvas.GetObject();

  void Frame() { app.Step(testing_support::kFrame); }
  void Down(platform::Vec2 screen) {
    app.GetInput().InjectPointerDown(screen);
    Frame();
  }
  void MoveTo(platform::Vec2 screen) {
    app.GetInput().InjectPointerMove(screen);
    Frame();
  }
  void Up(platform::Vec2 screen) {
    app.GetInput().InjectPointerUp(screen);
    Frame();
  }
  void Tap(platform::Vec2 screen) {
    Down(screen);
    Up(screen);
  }
};

}  // namespace ui_tests

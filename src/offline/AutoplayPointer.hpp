#pragma once
// The autoplay bot's finger: taps on widgets, and the close button of a full-screen
// advertisement card, which a person would dismiss before playing on.
#include "platform/core/VecMath.hpp"

namespace platform {
class App;
class GameObject;
}  // namespace platform

namespace offline {

class AutoplayPointer {
 public:
  AutoplayPointer() = delete;

  // A press and a release at a screen point (they land on two frames).
  static void Tap(platform::App& app, platform::Vec2 screen);
  // Taps the middle of a widget; false when it has no rectangle.
  static bool TapWidget(platform::App& app, const platform::GameObject& widget);
  // Taps the close button of an advertisement card that is up; false when there is none.
  static bool CloseAdCard(platform::App& app);
};

}  // namespace offline

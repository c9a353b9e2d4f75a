#pragma once
// The screens the game ships to, as the layout and text tests take them: landscape phones
// (19.5:9, 20:9) with a cut-out on one long side and rounded corners on the others, the
// desktop's 16:9 and a 4:3 tablet.
#include "platform/App.hpp"

namespace scenes_testing {

struct Shape {
  const char* name;
  platform::Vec2 size;
  platform::ScreenInsets safe;
};

inline constexpr Shape kShapes[] = {
    {"2340x1080", {2340, 1080}, {.left = 100, .top = 0, .right = 60, .bottom = 30}},
    {"2400x1080", {2400, 1080}, {.left = 60, .top = 0, .right = 110, .bottom = 30}},
    {"1280x720", {1280, 720}, {}},
    {"2048x1536", {2048, 1536}, {}},
};

}  // namespace scenes_testing

#pragma once
// Tells what follows the screen's shape (a world object pinned to a widget, a widget pinned to the
// world) when it has to place itself again: the first time it looks, and whenever the screen's
// size or safe area has changed since. The layout moves only then.
#include <array>

namespace platform {

class Input;

class ScreenShapeWatch {
 public:
  bool Changed(const Input& input);

 private:
  bool seen = false;
  std::array<float, 6> seenShape{};
};

}  // namespace platform

#pragma once
// The game's pictures and sounds on one device. Installing is idempotent: every scene builder (and
// a test that draws or plays game art on a bare device) installs before it asks for art by name.
namespace platform {
class App;
}

namespace art {

class GameArt {
 public:
  static void Install(platform::App& app);
};

}  // namespace art

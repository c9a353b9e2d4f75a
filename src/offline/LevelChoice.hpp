#pragma once
// Which level the computer plays at: the one chosen in "AI Lobby" (kept in the store), unless the
// command line named one for this run.
#include <optional>

#include "ai/AILevels.hpp"

namespace platform {
class App;
}

namespace offline {

// Kept in the device's context for the life of the process.
struct LevelOverride {
  std::optional<ai::AILevel> computer;
};

class LevelChoice {
 public:
  LevelChoice() = delete;

  static ai::AILevel Computer(platform::App& app);
  static ai::AILevel Stored(platform::App& app);
  static void Store(platform::App& app, ai::AILevel level);
};

}  // namespace offline

#pragma once
// The command line's autoplay: the bot plays the human seat of matches against the computer.
// Headless it plays the asked number of matches on the virtual clock and prints one line per
// match and a summary.
#include <cstdio>

#include "app/CommandLine.hpp"
#include "flow/SceneNames.hpp"

namespace platform {
class App;
}

namespace app {

class AutoplayRun {
 public:
  static constexpr const char* kFirstScene = flow::SceneNames::kAILobby;
  static constexpr const char* kPlayerName = "Autoplay";
  static constexpr int kStartingCoins = 1200;
  // A match longer than this (virtual time) has hung: the run stops and says so.
  static constexpr double kMatchLimitSeconds = 3600.0;

  // Headless runs without a profile keep their coins in memory, so a bot never spends a real
  // player's balance.
  static bool UsesMemoryStore(const Options& options);
  // Switches the bot on; a fresh store gets a name and the starting coins.
  static void Prepare(platform::App& device);
  static int RunHeadless(platform::App& device, const Options& options, std::FILE* out);
};

}  // namespace app

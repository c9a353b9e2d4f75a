#pragma once
// The command line's online autoplay: the bot plays this device's seat in online matches
// through the room service, at one table. Headless it plays the asked number of matches on the
// virtual clock, paced at a fixed multiple of real time so that two processes keep step with each
// other, and prints one line per match and a summary.
#include <cstdio>

#include "app/CommandLine.hpp"
#include "flow/SceneNames.hpp"

namespace platform {
class App;
}

namespace app {

class OnlineAutoplayRun {
 public:
  static constexpr const char* kFirstScene = flow::SceneNames::kLobby;
  static constexpr const char* kPlayerName = "Autoplay";
  static constexpr int kStartingCoins = 1200;
  // Virtual seconds per real second: fast, yet the same for every process in the match.
  static constexpr double kSpeedUp = 10.0;
  // A match (waiting for an opponent included) longer than this, in virtual time, has hung.
  static constexpr double kMatchLimitSeconds = 3600.0;
  // How long, on the device's clock, the run goes on asking about its unsettled matches at the end.
  static constexpr double kSettleSeconds = 600.0;

  // A fresh store gets a name of its own (two bots on one machine must not share a room name)
  // and the starting coins; the bot is switched on and the device connects.
  static void Prepare(platform::App& device, const Options& options);
  static int RunHeadless(platform::App& device, const Options& options, std::FILE* out);
};

}  // namespace app

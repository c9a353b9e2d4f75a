#pragma once
// The executables' entry points. CommandLine reads the game's options; bad options are reported,
// never guessed at.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ai/AILevels.hpp"
#include "match/TableTiers.hpp"
#include "platform/input/Input.hpp"

namespace app {

struct Options {
  bool headless = false;
  std::string scene;
  std::string profileDir;
  std::optional<std::uint64_t> seed;
  int frames = 0;
  std::string screenshot;
  std::string wav;
  // With --headless --autoplay: a screenshot into this folder whenever the match screen tells a
  // new turn, a foul or the end.
  std::string turnShots;
  // --size WxH: the window's size in points, or the headless frame's in pixels.
  int width = 1280;
  int height = 720;
  // --safe-area L,T,R,B: the screen's edges widgets keep clear of, in the same units.
  platform::ScreenInsets safeArea;
  bool help = false;
  // The bot plays the human seat of matches against the computer; headless, `matches` of them.
  bool autoplay = false;
  int matches = 0;
  // With autoplay: the bot plays online matches through the room service at this table; offline,
  // only a table given on the command line holds the bot to one table.
  bool online = false;
  int table = match::TableTiers::kTables[0].demanded;
  bool tableGiven = false;
  // --drop-link RATE: online, this device's link is cut about RATE times a minute (LinkDropper).
  double dropLinkRate = 0.0;
  // --no-fall-back: online autoplay waits for a player instead of falling back to the computer.
  bool fallBack = true;
  // The computer's level for this run (else the stored choice), and the bot's, which then plays
  // its seat as the computer of that level would.
  std::optional<ai::AILevel> aiLevel;
  std::optional<ai::AILevel> autoplayLevel;
};

class CommandLine {
 public:
  // Fills `options`, or returns the reason the arguments cannot be used.
  static std::optional<std::string> Parse(const std::vector<std::string>& arguments, Options& options);
  static std::string Usage();
};

}  // namespace app

#pragma once
// The game's clips by name. Built-in clips are synthesised on first use, once per process, and
// shared; a scene or test may add clips of its own to one device's library.
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.hpp"

namespace platform {

class Log;

class ClipLibrary {
 public:
  static constexpr std::string_view kBallClick = "Click";
  static constexpr std::string_view kCushionThud = "Cushion";
  static constexpr std::string_view kCueStrike = "CueStrike";
  static constexpr std::string_view kPocketDrop = "PocketDrop";
  static constexpr std::string_view kButtonTap = "ButtonTap";
  static constexpr std::string_view kMusic = "Music";

  explicit ClipLibrary(Log& log) : log(log) {}

  // Null, with a log line, for a name that is neither built in nor added.
  AudioClipPtr Get(std::string_view name);
  // Replaces any clip of the same name.
  void Add(AudioClipPtr clip);

 private:
  Log& log;
  std::map<std::string, AudioClipPtr, std::less<>> clips;
};

}  // namespace platform

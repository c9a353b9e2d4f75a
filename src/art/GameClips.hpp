#pragma once
// The game's sounds by name, synthesised on first use, once per process, and shared read-only
// by every device: the table's effects, the button tap and the background music.
#include <string_view>

namespace platform {
class ClipLibrary;
}

namespace art {

class GameClips {
 public:
  static constexpr std::string_view kBallClick = "Click";
  static constexpr std::string_view kCushionThud = "Cushion";
  static constexpr std::string_view kCueStrike = "CueStrike";
  static constexpr std::string_view kPocketDrop = "PocketDrop";
  static constexpr std::string_view kButtonTap = "ButtonTap";
  static constexpr std::string_view kClockTick = "ClockTick";
  static constexpr std::string_view kMusic = "Music";

  static void Install(platform::ClipLibrary& clips);
};

}  // namespace art

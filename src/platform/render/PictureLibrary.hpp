#pragma once
// Every picture of the game, drawn in code on first use and kept by name. Names:
//   table:   "Pocket", "Diamond", "BallShadow", "GhostBall", "AimDot", "WarningSign",
//            "MoveArrows" (ball in hand), "Cue1", "Cue2", "Cue3" (the shop cues; tip at the right)
//   balls:   RackIconName(colour, kind), e.g. "RackBlueSolid", "RackBlueStripe", "RackBlack",
//            "RackWhite"; "RackEmpty" (an unlit slot)
//   spin:    "CueBallSpin" (the big cue ball of the spin picker), "SpinDot"
//   people:  "Avatar0" … "Avatar9"
//   coins:   "Coin", "CoinStack"
//   widgets: "ButtonGreen", "ButtonAqua", "ButtonBlue", "ButtonRed", "ButtonOrange", "ButtonGrey",
//            "Panel", "PanelDark", "SliderTrack", "SliderFill", "SliderHandle", "PowerTrack",
//            "PowerFill", "Circle", "Ring", "Glow", "RoundedSquare"
//   icons:   "IconBack", "IconSettings", "IconMusic", "IconChat", "IconShop", "IconStar",
//            "IconCheck", "IconClose", "IconPlay"
// An unknown name is logged once and answers with a magenta square, so a typo shows on screen.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Painter.hpp"

namespace platform {

class Fonts;
class Log;

class PictureLibrary {
 public:
  static constexpr int kAvatarCount = 10;

  PictureLibrary(Log& log, Fonts& fonts) : log(log), fonts(fonts) {}

  Picture Get(std::string_view name);
  static std::vector<std::string> Names();
  // Colour index and kind as BallLook::Standard takes them.
  static std::string RackIconName(int colorIndex, int kind);
  static std::string AvatarName(int index);

 private:
  Picture Make(std::string_view name);

  Log& log;
  Fonts& fonts;
  std::map<std::string, Picture, std::less<>> made;
};

}  // namespace platform

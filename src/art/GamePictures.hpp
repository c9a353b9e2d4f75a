#pragma once
// The game's own pictures, drawn in code and added to a device's picture library by name:
//   table:   "Pocket", "Diamond", "BallShadow", "GhostBall", "AimDot", "WarningSign",
//            "MoveArrows" (ball in hand), "Cue1", "Cue2", "Cue3" (the shop cues; tip at the right)
//   balls:   RackIconName(colour, kind), e.g. "RackBlueSolid", "RackBlueStripe", "RackBlack",
//            "RackWhite"; "RackEmpty" (an unlit slot)
//   spin:    "CueBallSpin" (the big cue ball of the spin picker), "SpinDot"
//   people:  "Avatar0" … "Avatar9"
//   coins:   "Coin", "CoinStack"
#include <string>

#include "platform/render/PictureLibrary.hpp"

namespace art {

class GamePictures {
 public:
  static constexpr int kAvatarCount = 10;

  static void Install(platform::PictureLibrary& pictures);
  // Colour index and kind as BallLook::Standard takes them.
  static std::string RackIconName(int colorIndex, int kind);
  static std::string AvatarName(int index);
};

}  // namespace art

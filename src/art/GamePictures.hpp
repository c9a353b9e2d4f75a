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

#include "platform/render/Painter.hpp"
#include "platform/render/PictureLibrary.hpp"

namespace art {

class GamePictures {
 public:
  static constexpr int kAvatarCount = 10;
  // The wrong-group warning's ring and "!" badge: a bright amber, edged dark and white, that
  // stands out at least 3:1 on every cloth (the red cloth included, where a red would vanish).
  static constexpr platform::Color kWarning{1.0f, 0.86f, 0.12f, 1.0f};

  static void Install(platform::PictureLibrary& pictures);
  // Colour index and kind as BallLook::Standard takes them.
  static std::string RackIconName(int colorIndex, int kind);
  static std::string AvatarName(int index);
};

}  // namespace art

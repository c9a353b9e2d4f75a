#pragma once
// The game's house advertisements: cards for the cue shop and the wheel of fortune, each with its
// picture drawn in code, and the banner's line, handed to the device's house-ad stage.
#include "platform/render/Painter.hpp"

namespace platform {
class HouseAdStage;
class PictureLibrary;
}  // namespace platform

namespace art {

class HouseAdArt {
 public:
  static constexpr const char* kCueShop = "Cue Shop";
  static constexpr const char* kWheel = "Wheel";
  static constexpr const char* kCuePicture = "HouseAdCue";
  static constexpr const char* kWheelPicture = "HouseAdWheel";

  static void Install(platform::HouseAdStage& stage, platform::PictureLibrary& pictures);

 private:
  static void DrawCue(platform::Painter& painter, platform::Rect area, float scale);
  static void DrawWheel(platform::Painter& painter, platform::Rect area, float scale);
};

}  // namespace art

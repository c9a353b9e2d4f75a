#pragma once
// On the cue stick's sprite: shows the shop cue the player has in use, or keeps the scene's
// picture when none is marked in use.
#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"

namespace economy {

class Cue : public platform::Component {
 public:
  platform::Picture cue1;  // scene: the three shop cues, in shop order
  platform::Picture cue2;
  platform::Picture cue3;

  void SetupCueImage();
  void Start() override { SetupCueImage(); }
};

}  // namespace economy

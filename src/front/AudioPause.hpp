#pragma once
// The music on/off button: odd presses pause the surviving music player, even presses resume it.
// The count belongs to the button's scene, so it starts again at 0 whenever that scene loads.
#include "platform/core/Component.hpp"

namespace front {

class AudioPause : public platform::Component {
 public:
  void StopMusic();

  int counter = 0;
};

}  // namespace front

#pragma once
// The music on/off button: odd presses pause the surviving music player, even presses resume it.
// The count belongs to the button's scene, so it starts again at 0 whenever that scene loads.
// Its label shows whether the music plays now ("Music: on" / "Music: off").
#include "platform/core/Component.hpp"
#include "platform/ui/Text.hpp"

namespace front {

class AudioPause : public platform::Component {
 public:
  static constexpr const char* kOnLabel = "Music: on";
  static constexpr const char* kOffLabel = "Music: off";

  void StopMusic();
  void Update() override;

  int counter = 0;
  platform::Ref<platform::Text> label;  // scene
};

}  // namespace front

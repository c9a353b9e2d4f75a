#pragma once
// The music on/off button: a press pauses the surviving music player when it plays and resumes it
// when it is paused, whichever scene paused it, and keeps the choice for later runs (the music
// player starts paused when it was off). Its label shows whether the music plays now ("Music: on"
// / "Music: off").
#include "platform/core/Component.hpp"
#include "platform/ui/Text.hpp"

namespace front {

class AudioPause : public platform::Component {
 public:
  static constexpr const char* kOnLabel = "Music: on";
  static constexpr const char* kOffLabel = "Music: off";

  void StopMusic();
  void Update() override;

  platform::Ref<platform::Text> label;  // scene
};

}  // namespace front

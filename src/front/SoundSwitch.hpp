#pragma once
// The sound switch of the settings, apart from the music's: off, the game's clips (balls, cue,
// pockets, buttons) are not played, while the music plays on as its own switch says. Kept in the
// store, so it holds for every scene and every later run; each scene applies it as it is built.
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class App;
class Text;
}  // namespace platform

namespace front {

class SoundSwitch : public platform::Component {
 public:
  static constexpr const char* kOnLabel = "Sound: on";
  static constexpr const char* kOffLabel = "Sound: off";

  platform::Ref<platform::Text> label;  // scene: the button's label, showing the setting

  // The stored switch on the device's sound.
  static void Apply(platform::App& app);
  static bool IsOn(platform::App& app);

  void Toggle();
  void Update() override { Show(); }

 private:
  void Show();
};

}  // namespace front

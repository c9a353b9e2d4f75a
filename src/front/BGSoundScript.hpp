#pragma once
// Login, matchmaking and navigation. BGSoundScript is the one background music player of a run:
// the first to wake survives scene changes and plays; any later copy removes itself at once, so
// coming back to the scene that holds the music never starts it again. The survivor starts its
// source itself (give the source no play-on-wake, or a copy would cut in before it goes).
#include "platform/core/Component.hpp"

namespace platform {
class App;
class AudioSource;
}  // namespace platform

namespace front {

class BGSoundScript : public platform::Component {
 public:
  // The surviving player of this device, or null before one has woken.
  static BGSoundScript* Instance(platform::App& app);

  void Awake() override;
  // The music's source on this object (null if the object carries none).
  platform::AudioSource* Source() const;
};

}  // namespace front

#pragma once
// A sound source on an object: one clip, played, paused, resumed and stopped. A disabled source
// (Component::SetEnabled(false)) or one on an inactive object does not start playing.
// With `music` set it plays on the device's one music channel; on an object kept across loads
// (Scene::KeepAcrossLoads) it plays on through scene changes. Destroying the source stops it.
#include "platform/audio/AudioBackend.hpp"
#include "platform/core/Component.hpp"

namespace platform {

class AudioSource : public Component {
 public:
  // The speed (units per second) at which a contact sounds at full volume: the hardest strike a
  // game plays (a break), so a harder contact always sounds louder.
  static constexpr float kFullImpactSpeed = 63.0f;

  AudioClipPtr clip;
  bool loop = false;
  bool music = false;
  bool playOnAwake = false;

  void Awake() override;
  void OnDestroy() override;

  // Starts the clip from the beginning, cutting off the previous play of this source.
  void Play();
  // Plays the clip as a contact sound: louder the faster the contact (see ImpactVolume).
  void PlayClick(float contactSpeed);
  void Pause();
  void Resume();
  void Stop();
  bool IsPlaying() const;
  bool IsPaused() const;

  float Volume() const { return volume; }
  // Also changes a play under way.
  void SetVolume(float newVolume);

  // 0 for a contact at rest, rising steeply at first (as loudness is heard) to 1 at
  // kFullImpactSpeed and above.
  static float ImpactVolume(float contactSpeed);

 private:
  void PlayAt(float playVolume);
  AudioBackend& Backend() const;

  float volume = 1.0f;
  VoiceId voice = kNoVoice;
};

}  // namespace platform

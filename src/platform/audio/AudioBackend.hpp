#pragma once
// Where sound goes: SDL2_mixer in a window run, the silent recorder in a headless one.
// A play returns a voice; the voice ends when its clip ends (unless it loops) or when stopped.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace platform {

using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;
// Music fades in when it starts (a loop may begin mid-wave); effects start at once.
inline constexpr double kMusicFadeInSeconds = 0.3;

struct PlayRequest {
  AudioClipPtr clip;
  float volume = 1.0f;
  bool loop = false;
  // The one music channel: a new music voice replaces the one before it.
  bool music = false;
};

class AudioBackend {
 public:
  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;
  virtual ~AudioBackend() = default;

  virtual VoiceId Play(const PlayRequest& request) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Sounding now: started, not paused, not stopped and not run out.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  // The app went to the background: everything sounding pauses, and ResumeAll brings back
  // exactly those voices (what the game paused itself stays paused). While away, effects are
  // not played and music starts paused.
  virtual void SuspendAll() = 0;
  virtual void ResumeAll() = 0;
  // The player's sound switch: while off, effects are not played; the music is its own switch.
  void SetEffectsOn(bool on) { effectsOn = on; }
  bool EffectsOn() const { return effectsOn; }

 protected:
  bool Dropped(const PlayRequest& request) const { return (away || !effectsOn) && !request.music; }
  VoiceId HeldWhileAway(VoiceId voice) {
    if (away && voice != kNoVoice) {
      Pause(voice);
      suspended.push_back(voice);
    }
    return voice;
  }

  bool away = false;
  bool effectsOn = true;
  std::vector<VoiceId> suspended;
};

}  // namespace platform

#pragma once
// The headless back end: plays nothing aloud, but keeps every voice on the virtual clock, so tests
// can read what was played (clip, volume, time) and the whole run can be mixed down to a WAV.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.hpp"

namespace platform {

class Clock;

struct PlayRecord {
  std::string clip;
  float volume = 0.0f;
  double time = 0.0;
  bool loop = false;
  bool music = false;
};

class SilentAudioBackend final : public AudioBackend {
 public:
  explicit SilentAudioBackend(const Clock& clock) : clock(clock) {}

  VoiceId Play(const PlayRequest& request) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void SuspendAll() override;
  void ResumeAll() override;

  // Every play so far, in order.
  const std::vector<PlayRecord>& Plays() const { return plays; }
  // Stereo, interleaved, at AudioClip::kSampleRate: every voice mixed at its times, from the start
  // of the run for the given length, through the Limiter, so it never reaches full scale.
  std::vector<float> MixDown(double seconds) const;

 private:
  // A stretch of one voice sounding at a fixed volume, in output frames.
  struct Segment {
    std::int64_t startFrame = 0;
    std::int64_t endFrame = -1;  // -1 while still sounding
    std::int64_t clipOffset = 0;
    float volume = 1.0f;
  };
  struct Voice {
    PlayRequest request;
    std::vector<Segment> segments;
    float volume = 1.0f;
    // Where in the clip the voice stood when its last stretch closed.
    std::int64_t clipPosition = 0;
    bool paused = false;
    bool stopped = false;
  };

  std::int64_t NowFrame() const;
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  void OpenSegment(Voice& voice, std::int64_t clipOffset);
  // Closes the sounding stretch; returns the clip position reached.
  std::int64_t CloseSegment(Voice& voice);
  void MixSegment(const Voice& voice, const Segment& segment, std::vector<float>& out) const;

  const Clock& clock;
  std::map<VoiceId, Voice> voices;
  std::vector<PlayRecord> plays;
  VoiceId nextVoice = 1;
  VoiceId musicVoice = kNoVoice;
};

}  // namespace platform

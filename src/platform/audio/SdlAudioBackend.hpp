#pragma once
// Sound through SDL2_mixer: each clip becomes a Mix_Chunk made from our own PCM; effects share
// the free channels, and channel 0 is kept for the looping music.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.hpp"

struct Mix_Chunk;

namespace platform {

class Log;

class SdlAudioBackend final : public AudioBackend {
 public:
  // Null (with a log line) when the machine has no usable audio device.
  static std::unique_ptr<SdlAudioBackend> Open(Log& log);
  ~SdlAudioBackend() override;

  VoiceId Play(const PlayRequest& request) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void SuspendAll() override;
  void ResumeAll() override;

 private:
  struct Chunk {
    AudioClipPtr clip;
    std::vector<std::int16_t> pcm;  // stereo, what the chunk points into
    Mix_Chunk* chunk = nullptr;
  };

  explicit SdlAudioBackend(int channelCount);
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  // The channel still owned by the voice, or -1 once another voice took it over.
  int ChannelOf(VoiceId voice) const;

  std::map<const AudioClip*, Chunk> chunks;
  std::vector<VoiceId> channelOwner;
  std::uint64_t nextSerial = 1;
};

}  // namespace platform

/*
 * Plays voices on SDL2_mixer channels and hands out ids that stay harmless after their channel is
 * reused. Play turns the clip into 16-bit samples (converted once, then cached), starts a channel
 * and records the new id as that channel's owner. Each later call on a voice goes through
 * ChannelOf, so an id that no longer owns its channel does nothing. Open is the way in: the mixer
 * device must be open before the constructor sets up channels, and the destructor closes what Open
 * started.
 */
#include "platform/audio/SdlAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.hpp"

namespace platform {

namespace {
constexpr int kChannels = 32;
constexpr int kMusicChannel = 0;
constexpr int kEffectsGroup = 1;
constexpr int kMusicFadeInMs = static_cast<int>(kMusicFadeInSeconds * 1000);
constexpr int kBufferFrames = 1024;
// A voice id carries its channel in the low byte and a serial above it.
constexpr VoiceId kChannelMask = 0xFF;

// Out-of-range volumes are clamped before scaling. MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and
// 1.7 becomes 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Warning(std::string("audio: no audio subsystem, sound is off: ") + SDL_GetError());
    return nullptr;
  }
  // No allowed changes: SDL converts our 44.1 kHz stereo to whatever the device wants.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    log.Warning(std::string("audio: no audio device, sound is off: ") + Mix_GetError());
    // No object exists on this path to close the subsystem in its destructor, so it is closed
    // here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Mix_Pause stamps the pause with SDL's tick count and reads a zero stamp as not paused, so a
  // pause in the first millisecond would be lost: let the tick count leave zero first.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  // The owner table is sized by the channel count the mixer reports back, not by the count asked
  // for.
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(Mix_AllocateChannels(kChannels)));
}

SdlAudioBackend::SdlAudioBackend(int channelCount) : channelOwner(static_cast<std::size_t>(channelCount), kNoVoice) {
  Mix_ReserveChannels(kMusicChannel + 1);
  // The group leaves out the music channel, which is what keeps effects off it. With 32 channels
  // it spans 1 to 31.
  Mix_GroupChannels(kMusicChannel + 1, channelCount - 1, kEffectsGroup);
}

SdlAudioBackend::~SdlAudioBackend() {
  // Halting comes first so that no channel is still reading a chunk when it is freed.
  // Mix_FreeChunk leaves the sample buffers alone, as the cache entries own them.
  Mix_HaltChannel(-1);
  for (auto& [clip, cached] : chunks) Mix_FreeChunk(cached.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlAudioBackend::Play(const PlayRequest& request) {
  if (!request.clip || request.clip->Frames() == 0 || Dropped(request)) return kNoVoice;
  Mix_Chunk* chunk = ChunkFor(request.clip);
  if (!chunk) return kNoVoice;
  // The old track is halted before the volume changes below, or it could sound briefly at the new
  // track's volume.
  if (request.music) Mix_HaltChannel(kMusicChannel);
  // The volume is set before the channel starts, so no buffer goes out at the last voice's volume.
  const int channel = request.music ? kMusicChannel : Mix_GroupAvailable(kEffectsGroup);
  // Mix_GroupAvailable gives -1 when every effects channel is busy: the new effect is dropped and
  // the sounding ones play on.
  if (channel < 0 || channel >= static_cast<int>(channelOwner.size())) return kNoVoice;
  Mix_Volume(channel, MixVolume(request.volume));
  const int loops = request.loop ? -1 : 0;
  const int started =
      request.music ? Mix_FadeInChannel(channel, chunk, loops, kMusicFadeInMs) : Mix_PlayChannel(channel, chunk, loops);
  if (started != channel) return kNoVoice;
  // Serial 3 on channel 5 gives (3 << 8) | 5 = 773. The serial grows with each started voice, so
  // two voices on the same channel get different ids.
  const VoiceId voice = (nextSerial++ << 8) | static_cast<VoiceId>(channel);
  channelOwner[static_cast<std::size_t>(channel)] = voice;
  return HeldWhileAway(voice);
}

void SdlAudioBackend::Pause(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  // Clearing the owner makes the id stale at once, so a later Pause or SetVolume with it cannot
  // touch the channel's next voice.
  channelOwner[static_cast<std::size_t>(channel)] = kNoVoice;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  // Mix_Playing also counts a paused channel as playing, hence the second test. A clip that ran
  // out still owns its channel until the next play there, so ownership alone does not mean sound.
  return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

bool SdlAudioBackend::IsPaused(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) && Mix_Paused(channel);
}

void SdlAudioBackend::SuspendAll() {
  if (away) return;
  away = true;
  // Only voices sounding now are noted, so one the game had already paused stays paused after
  // ResumeAll. Unowned slots drop out because IsPlaying is false for them.
  for (const VoiceId voice : channelOwner) {
    if (IsPlaying(voice)) suspended.push_back(voice);
  }
  for (const VoiceId voice : suspended) Pause(voice);
}

void SdlAudioBackend::ResumeAll() {
  away = false;
  // A voice stopped in the meantime no longer owns its channel, so resuming it does nothing.
  for (const VoiceId voice : suspended) Resume(voice);
  suspended.clear();
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipPtr& clip) {
  auto found = chunks.find(clip.get());
  if (found != chunks.end()) return found->second.chunk;
  Chunk cached{.clip = clip};
  cached.pcm.reserve(clip->Frames() * 2);
  // Scaling by 32767 keeps both extremes within 16 bits: 1.0 becomes 32767, -1.0 becomes -32767
  // and 0.5 becomes 16384.
  for (std::size_t frame = 0; frame < clip->Frames(); ++frame) {
    for (int side = 0; side < 2; ++side) {
      cached.pcm.push_back(
          static_cast<std::int16_t>(std::lround(std::clamp(clip->At(frame, side), -1.0f, 1.0f) * 32767.0f)));
    }
  }
  // The mixer does not copy these samples, so the buffer must neither grow nor go away while the
  // chunk is in use.
  cached.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(cached.pcm.data()),
                                   static_cast<Uint32>(cached.pcm.size() * sizeof(std::int16_t)));
  if (!cached.chunk) return nullptr;
  // Moving the entry into the map moves the vector's storage along with it, so the chunk's pointer
  // into the samples stays valid.
  return chunks.emplace(clip.get(), std::move(cached)).first->second.chunk;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  const auto channel = static_cast<std::size_t>(voice & kChannelMask);
  // For id 773 the low byte picks slot 5, which must still hold 773. Once a later voice has put
  // 1029 there, the old id gives -1.
  if (channel >= channelOwner.size() || channelOwner[channel] != voice) return -1;
  return static_cast<int>(channel);
}

}  // namespace platform

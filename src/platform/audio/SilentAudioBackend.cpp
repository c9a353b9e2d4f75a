/*
 * Keeps a timeline of voices instead of sounding them, and renders it on request. Each voice is a
 * list of segments: Play, Resume and SetVolume open one at the current clock frame, while Pause,
 * Stop and SetVolume close it. A voice that is neither paused nor stopped has its last segment
 * open, and the methods here rely on that. Voices are kept after they end, so MixDown can render
 * the run from its first frame.
 */
#include "platform/audio/SilentAudioBackend.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Limiter.hpp"
#include "platform/core/Clock.hpp"

namespace platform {

namespace {
constexpr int kOutChannels = 2;

// Rounds to the nearest frame: at 44.1 kHz, 0.01 s is 441 frames.
std::int64_t FramesOf(double seconds) { return std::llround(seconds * AudioClip::kSampleRate); }
}  // namespace

VoiceId SilentAudioBackend::Play(const PlayRequest& request) {
  if (!request.clip || request.clip->Frames() == 0 || Dropped(request)) return kNoVoice;
  // The old track's segment closes on the same frame as the new one opens, so the two do not
  // overlap in the mix.
  if (request.music) Stop(musicVoice);
  const VoiceId id = nextVoice++;
  Voice& voice = voices[id];
  voice.request = request;
  voice.volume = request.volume;
  OpenSegment(voice, 0);
  if (request.music) musicVoice = id;
  // Refused requests returned earlier and leave no record. The volume noted is the one asked for
  // at the start; later SetVolume calls do not alter it.
  plays.push_back({.clip = request.clip->name,
                   .volume = request.volume,
                   .time = clock.Now(),
                   .loop = request.loop,
                   .music = request.music});
  return HeldWhileAway(id);
}

void SilentAudioBackend::Pause(VoiceId id) {
  Voice* voice = Find(id);
  // A paused or stopped voice has no open segment, and closing its last one again would stretch it
  // up to now.
  if (!voice || voice->paused || voice->stopped) return;
  CloseSegment(*voice);
  voice->paused = true;
}

void SilentAudioBackend::Resume(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice || !voice->paused || voice->stopped) return;
  voice->paused = false;
  OpenSegment(*voice, voice->clipPosition);
}

void SilentAudioBackend::Stop(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice || voice->stopped) return;
  // A paused voice's segment already ended at the pause; closing it again would fill the pause
  // with sound.
  if (!voice->paused) CloseSegment(*voice);
  voice->stopped = true;
}

void SilentAudioBackend::SetVolume(VoiceId id, float volume) {
  Voice* voice = Find(id);
  if (!voice || voice->stopped) return;
  voice->volume = volume;
  // A change while sounding splits the segment. For a voice started at frame 0 and changed at
  // frame 4410, the first part ends there and the second begins there at clip offset 4410. While
  // paused, only the stored volume changes, and Resume opens its segment with it.
  if (!voice->paused) OpenSegment(*voice, CloseSegment(*voice));
}

bool SilentAudioBackend::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  if (!voice || voice->stopped || voice->paused) return false;
  if (voice->request.loop) return true;
  const Segment& open = voice->segments.back();
  // Nothing marks a one-shot clip as finished; its end is worked out from the clock. A 4410-frame
  // clip resumed at frame 10000 from offset 1000 reaches 4410 at frame 13410 and no longer counts
  // as playing.
  const auto reached = open.clipOffset + (NowFrame() - open.startFrame);
  return reached < static_cast<std::int64_t>(voice->request.clip->Frames());
}

bool SilentAudioBackend::IsPaused(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && voice->paused && !voice->stopped;
}

void SilentAudioBackend::SuspendAll() {
  if (away) return;
  away = true;
  for (const auto& [id, voice] : voices) {
    // Listing is finished before any pausing, and voices already paused are left out so that
    // ResumeAll does not wake them.
    if (IsPlaying(id)) suspended.push_back(id);
  }
  for (const VoiceId id : suspended) Pause(id);
}

void SilentAudioBackend::ResumeAll() {
  away = false;
  for (const VoiceId id : suspended) Resume(id);
  suspended.clear();
}

std::vector<float> SilentAudioBackend::MixDown(double seconds) const {
  std::vector<float> out(static_cast<std::size_t>(std::max<std::int64_t>(FramesOf(seconds), 0)) * kOutChannels);
  for (const auto& [id, voice] : voices) {
    for (const Segment& segment : voice.segments) MixSegment(voice, segment, out);
  }
  // Limiting waits until all voices are summed, since the peaks depend on their overlap.
  Limiter::Apply(out, kOutChannels, AudioClip::kSampleRate);
  return out;
}

std::int64_t SilentAudioBackend::NowFrame() const { return FramesOf(clock.Now()); }

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) {
  auto it = voices.find(id);
  return it == voices.end() ? nullptr : &it->second;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) const {
  auto it = voices.find(id);
  return it == voices.end() ? nullptr : &it->second;
}

void SilentAudioBackend::OpenSegment(Voice& voice, std::int64_t clipOffset) {
  voice.segments.push_back({.startFrame = NowFrame(), .clipOffset = clipOffset, .volume = voice.volume});
}

std::int64_t SilentAudioBackend::CloseSegment(Voice& voice) {
  Segment& open = voice.segments.back();
  open.endFrame = NowFrame();
  // For a loop this position keeps counting past the clip's length; MixSegment wraps it.
  voice.clipPosition = open.clipOffset + (open.endFrame - open.startFrame);
  return voice.clipPosition;
}

void SilentAudioBackend::MixSegment(const Voice& voice, const Segment& segment, std::vector<float>& out) const {
  const AudioClip& clip = *voice.request.clip;
  const auto clipFrames = static_cast<std::int64_t>(clip.Frames());
  const auto outFrames = static_cast<std::int64_t>(out.size() / kOutChannels);
  std::int64_t end = segment.endFrame < 0 ? outFrames : std::min(segment.endFrame, outFrames);
  // A one-shot segment may stay open long after its clip ran out, so it is cut at the clip's end:
  // starting at frame 1000 from offset 400, a 4410-frame clip ends at frame 5010.
  if (!voice.request.loop) end = std::min(end, segment.startFrame + clipFrames - segment.clipOffset);
  const std::int64_t fadeIn = voice.request.music ? FramesOf(kMusicFadeInSeconds) : 0;
  for (std::int64_t frame = std::max<std::int64_t>(segment.startFrame, 0); frame < end; ++frame) {
    const std::int64_t played = segment.clipOffset + frame - segment.startFrame;
    // Play refuses empty clips, so the divisor is never zero.
    const auto source = static_cast<std::size_t>(played % clipFrames);
    // The fade follows the frames played since the voice began, so neither a loop's wrap nor a
    // resume starts it again. For effects fadeIn is 0, the test fails and nothing is divided by
    // it.
    const float gain =
        played < fadeIn ? segment.volume * static_cast<float>(played) / static_cast<float>(fadeIn) : segment.volume;
    for (int channel = 0; channel < kOutChannels; ++channel) {
      out[static_cast<std::size_t>(frame * kOutChannels + channel)] += gain * clip.At(source, channel);
    }
  }
}

}  // namespace platform

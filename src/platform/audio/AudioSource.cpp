/*
 * Plays one clip through the device's back end and remembers the voice it got. Every play goes
 * through PlayAt, and the other controls act on that one voice.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.hpp"
#include "platform/core/DeviceServices.hpp"

namespace platform {

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() { PlayAt(volume); }

void AudioSource::PlayClick(float contactSpeed) { PlayAt(volume * ImpactVolume(contactSpeed)); }

void AudioSource::Pause() { Backend().Pause(voice); }

void AudioSource::Resume() { Backend().Resume(voice); }

void AudioSource::Stop() {
  Backend().Stop(voice);
  // Forgets the ended voice, so later calls pass kNoVoice.
  voice = kNoVoice;
}

bool AudioSource::IsPlaying() const { return Backend().IsPlaying(voice); }

bool AudioSource::IsPaused() const { return Backend().IsPaused(voice); }

void AudioSource::SetVolume(float newVolume) {
  volume = std::clamp(newVolume, 0.0f, 1.0f);
  Backend().SetVolume(voice, volume);
}

float AudioSource::ImpactVolume(float contactSpeed) {
  // Written as a negation so that NaN gives silence too.
  if (!(contactSpeed > 0.0f)) return 0.0f;
  // A quarter of the full speed gives half the volume; anything above full speed stays at 1.
  return std::sqrt(std::min(contactSpeed / kFullImpactSpeed, 1.0f));
}

void AudioSource::PlayAt(float playVolume) {
  if (!IsActiveAndEnabled() || !clip) return;
  // A new play cuts off this source's previous one.
  Stop();
  voice = Backend().Play({.clip = clip, .volume = playVolume, .loop = loop, .music = music});
}

AudioBackend& AudioSource::Backend() const { return Services().audio.Backend(); }

}  // namespace platform

#include "platform/audio/Limiter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

std::vector<float> Limiter::NeededGain(const std::vector<float>& interleaved, int channels) {
  const std::size_t width = static_cast<std::size_t>(channels);
  std::vector<float> gain(interleaved.size() / width, 1.0f);
  for (std::size_t frame = 0; frame < gain.size(); ++frame) {
    float loudest = 0.0f;
    for (std::size_t channel = 0; channel < width; ++channel) {
      loudest = std::max(loudest, std::abs(interleaved[frame * width + channel]));
    }
    // A peak of 1.782 gets a gain of 0.5.
    if (loudest > kCeiling) gain[frame] = kCeiling / loudest;
  }
  return gain;
}

void Limiter::Smooth(std::vector<float>& gain, int sampleRate) {
  // At 44100 Hz the attack spans 220.5 frames, so the gain may change by about 0.0045 per frame.
  const auto attackStep = static_cast<float>(1.0 / (kAttackSeconds * sampleRate));
  const auto releaseStep = static_cast<float>(1.0 / (kReleaseSeconds * sampleRate));
  // Each pass only lowers a gain, so every frame stays at or below what its peak needs.
  for (std::size_t frame = 1; frame < gain.size(); ++frame) {
    gain[frame] = std::min(gain[frame], gain[frame - 1] + releaseStep);
  }
  // Runs backwards so that a dip reaches the frames ahead of its peak.
  for (std::size_t frame = gain.size(); frame-- > 1;) {
    gain[frame - 1] = std::min(gain[frame - 1], gain[frame] + attackStep);
  }
}

void Limiter::Apply(std::vector<float>& interleaved, int channels, int sampleRate) {
  if (channels <= 0) return;
  std::vector<float> gain = NeededGain(interleaved, channels);
  if (std::all_of(gain.begin(), gain.end(), [](float g) { return g == 1.0f; })) return;
  Smooth(gain, sampleRate);
  const std::size_t width = static_cast<std::size_t>(channels);
  // ceiling / loudest * loudest can round a hair above the ceiling: held to it exactly.
  for (std::size_t i = 0; i < interleaved.size(); ++i) {
    interleaved[i] = std::clamp(interleaved[i] * gain[i / width], -kCeiling, kCeiling);
  }
}

}  // namespace platform

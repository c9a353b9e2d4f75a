#pragma once
// Clips whose every sample is known, so a mix-down can be checked sample by sample.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"

namespace audio_test {

inline platform::AudioClipPtr Level(std::string name, double seconds, float level) {
  const auto frames = static_cast<std::size_t>(seconds * platform::AudioClip::kSampleRate);
  return std::make_shared<const platform::AudioClip>(
      platform::AudioClip{.name = std::move(name), .channels = 1, .samples = std::vector<float>(frames, level)});
}

// Output frame of a time on the virtual clock.
inline std::size_t FrameAt(double seconds) {
  return static_cast<std::size_t>(seconds * platform::AudioClip::kSampleRate + 0.5);
}

}  // namespace audio_test

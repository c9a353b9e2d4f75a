#pragma once
// A sound made in code: float PCM in [-1, 1] at the engine's one sample rate, interleaved when
// stereo. Clips are shared by pointer between sources, the library and the back ends.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  int channels = 1;
  std::vector<float> samples;

  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double Duration() const { return static_cast<double>(Frames()) / kSampleRate; }
  // The sample of one channel of one frame; a mono clip gives the same sample to both sides.
  float At(std::size_t frame, int channel) const {
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel % channels)];
  }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform

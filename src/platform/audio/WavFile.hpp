#pragma once
// Writes float PCM as a 16-bit WAV file (samples beyond [-1, 1] are clamped).
#include <string>
#include <vector>

namespace platform {

class WavFile {
 public:
  // False when the file cannot be written.
  static bool Write(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate);
};

}  // namespace platform

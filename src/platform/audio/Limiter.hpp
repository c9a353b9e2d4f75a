#pragma once
// Keeps a mix below full scale: where the summed voices would pass the ceiling, the gain dips
// just enough, easing down over a few milliseconds before the peak and back up over a tenth of a
// second after it, so a break of sixteen clicks neither clips nor pumps. Quieter passages pass
// untouched.
#include <vector>

namespace platform {

class Limiter {
 public:
  // The loudest sample the limited mix holds: 1 dB below full scale.
  static constexpr float kCeiling = 0.891f;
  static constexpr double kAttackSeconds = 0.005;
  static constexpr double kReleaseSeconds = 0.1;

  // The whole mix at once (interleaved frames), so the gain can ease down before each peak.
  static void Apply(std::vector<float>& interleaved, int channels, int sampleRate);

 private:
  // Per frame, the gain that brings its loudest channel to the ceiling (1 where it is below).
  static std::vector<float> NeededGain(const std::vector<float>& interleaved, int channels);
  // Lowers the gains so they never change faster than the attack and release allow.
  static void Smooth(std::vector<float>& gain, int sampleRate);
};

}  // namespace platform

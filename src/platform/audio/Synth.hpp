#pragma once
// Small building blocks for sounds made in code: oscillators, noise, envelopes, a plucked string.
// Everything is deterministic, so a clip comes out the same on every run.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Synth {
 public:
  static constexpr double kPi = 3.14159265358979323846;
  static constexpr std::size_t kTableSize = 4096;

  // sin(2π·cycles) from a table: the music loop needs tens of millions of these.
  static float Sine(double cycles);
  static double NoteHz(int midiNote);

  // A sine by phase steps: no multiply by time and no floor per sample.
  class Oscillator {
   public:
    explicit Oscillator(double hz, double startCycles = 0.0);
    float Next() {
      const double position = phase * kTableSize;
      const auto index = static_cast<std::size_t>(position);
      const auto fraction = static_cast<float>(position - static_cast<double>(index));
      phase += step;
      if (phase >= 1.0) phase -= 1.0;
      return table[index] + (table[index + 1] - table[index]) * fraction;
    }

   private:
    const float* table;
    double phase;
    double step;
  };
  static std::size_t FramesOf(double seconds);

  // A sine whose amplitude falls by e every decaySeconds, added from startFrame on.
  struct Partial {
    double hz = 440.0;
    float amplitude = 1.0f;
    double decaySeconds = 0.05;
    // The pitch glides from hz·(1 + glide) down to hz with the same time constant.
    double glide = 0.0;
  };
  static void AddPartial(std::vector<float>& mono, std::size_t startFrame, const Partial& partial);
  // White noise through a one-pole low pass, decaying like a partial.
  static void AddNoiseBurst(std::vector<float>& mono, std::size_t startFrame, float amplitude, double decaySeconds,
                            float lowPass, std::uint32_t seed);
  // Linear fades at both ends so no clip starts or stops with a step.
  static void FadeEnds(std::vector<float>& samples, int channels, double fadeInSeconds, double fadeOutSeconds);
  // Scales so the largest absolute sample is `peak`.
  static void Normalize(std::vector<float>& samples, float peak);
};

}  // namespace platform

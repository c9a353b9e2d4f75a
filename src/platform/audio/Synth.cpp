/*
 * Builds sounds by layering decaying sines and filtered noise in a mono buffer, with separate
 * steps to fade and scale the result. The layering calls add to what is there and stop at the
 * buffer's end instead of growing it, so the caller sizes the buffer first and layers may overlap.
 * Sine and Oscillator read the same table, blending linearly between neighbouring entries.
 */
#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioClip.hpp"

namespace platform {

namespace {
constexpr std::size_t kTableSize = Synth::kTableSize;
// e^-9 is about -78 dB: past that a decaying sound is inaudible under 16 bits.
constexpr double kDecaysToSilence = 9.0;

// The extra last entry closes the cycle, so blending from slot 4095 can read slot 4096 without
// wrapping. The table is built on the first call.
const std::array<float, kTableSize + 1>& SineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> values{};
    for (std::size_t i = 0; i <= kTableSize; ++i) {
      values[i] = static_cast<float>(std::sin(2.0 * Synth::kPi * static_cast<double>(i) / kTableSize));
    }
    return values;
  }();
  return table;
}

// A small linear congruential generator: reproducible noise without the device's random numbers.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
  float Next() {
    state = state * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly, and the scaling maps them from -1 to
    // just under 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state;
};
}  // namespace

float Synth::Sine(double cycles) {
  // Taking off the floor handles negative input too: -0.25 cycles becomes 0.75, table position
  // 3072, where the sine is -1.
  const double wrapped = cycles - std::floor(cycles);
  const double position = wrapped * kTableSize;
  const auto index = static_cast<std::size_t>(position);
  const auto fraction = static_cast<float>(position - static_cast<double>(index));
  const auto& table = SineTable();
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

// The table is static, so the pointer stays good. Next takes off at most one cycle per sample, so
// hz must be at least 0 and below the sample rate.
Synth::Oscillator::Oscillator(double hz, double startCycles)
    : table(SineTable().data()), phase(startCycles - std::floor(startCycles)), step(hz / AudioClip::kSampleRate) {}

// Note 69 gives 440 Hz, and note 57, an octave lower, gives 220 Hz.
double Synth::NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// Expects zero or more seconds, since a negative count would turn into a huge unsigned size.
std::size_t Synth::FramesOf(double seconds) {
  return static_cast<std::size_t>(std::llround(seconds * AudioClip::kSampleRate));
}

void Synth::AddPartial(std::vector<float>& mono, std::size_t startFrame, const Partial& partial) {
  const double dt = 1.0 / AudioClip::kSampleRate;
  // Multiplying by this factor each frame yields the exponential fall without calling exp for
  // every sample.
  const double step = std::exp(-dt / partial.decaySeconds);
  // A decay of 0.05 seconds is cut after 0.45 seconds, or 19845 frames.
  const std::size_t length = std::min(mono.size(), startFrame + FramesOf(partial.decaySeconds * kDecaysToSilence));
  double phase = 0.0;
  double fall = 1.0;
  for (std::size_t frame = startFrame; frame < length; ++frame) {
    mono[frame] += partial.amplitude * static_cast<float>(fall) * Sine(phase);
    // The phase is summed step by step because the pitch moves: with hz 100 and glide 0.5 it
    // starts at 150 Hz and sinks towards 100.
    phase += partial.hz * (1.0 + partial.glide * fall) * dt;
    fall *= step;
  }
}

void Synth::AddNoiseBurst(std::vector<float>& mono, std::size_t startFrame, float amplitude, double decaySeconds,
                          float lowPass, std::uint32_t seed) {
  Noise noise(seed);
  float filtered = 0.0f;
  const double step = std::exp(-1.0 / (decaySeconds * AudioClip::kSampleRate));
  const std::size_t length = std::min(mono.size(), startFrame + FramesOf(decaySeconds * kDecaysToSilence));
  double fall = 1.0;
  for (std::size_t frame = startFrame; frame < length; ++frame) {
    // Moves the output a share of the way to each new noise value: lowPass 1 leaves the noise as
    // it is, and smaller values make it duller and quieter.
    filtered += lowPass * (noise.Next() - filtered);
    mono[frame] += amplitude * static_cast<float>(fall) * filtered;
    fall *= step;
  }
}

void Synth::FadeEnds(std::vector<float>& samples, int channels, double fadeInSeconds, double fadeOutSeconds) {
  const auto width = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / width;
  // Each fade is held to half the clip so the two cannot overlap: with 100 frames and 80 asked
  // for, it takes 50.
  const std::size_t fadeIn = std::min(frames / 2, FramesOf(fadeInSeconds));
  const std::size_t fadeOut = std::min(frames / 2, FramesOf(fadeOutSeconds));
  for (std::size_t i = 0; i < fadeIn; ++i) {
    for (std::size_t c = 0; c < width; ++c)
      samples[i * width + c] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  }
  for (std::size_t i = 0; i < fadeOut; ++i) {
    for (std::size_t c = 0; c < width; ++c) {
      // Counts back from the end, so the very last frame is scaled to zero.
      samples[(frames - 1 - i) * width + c] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
  }
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
  float largest = 0.0f;
  for (float s : samples) largest = std::max(largest, std::abs(s));
  // A silent or empty buffer is left alone, which avoids dividing by zero.
  if (largest <= 0.0f) return;
  const float gain = peak / largest;
  for (float& s : samples) s *= gain;
}

}  // namespace platform

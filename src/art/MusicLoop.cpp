#include "art/MusicLoop.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/audio/Synth.hpp"

namespace art {

using namespace platform;

namespace {
constexpr double kBeat = 60.0 / 96.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBarsPerChord = 2;
constexpr double kChordSeconds = kBeat * kBeatsPerBar * kBarsPerChord;
constexpr float kPeak = 0.6f;

struct Chord {
  int bass = 48;             // MIDI note of the root, low
  std::array<int, 4> pad{};  // the voicing held by the pad, around middle C
};

// Cmaj9 Am9 Fmaj7 G7 | Em7 Am7 Dm9 G9sus: two bars each, ending on a chord that leads home.
constexpr std::array<Chord, 8> kProgression{{
    {48, {64, 67, 71, 74}},
    {45, {60, 64, 67, 71}},
    {41, {60, 64, 65, 69}},
    {43, {59, 62, 65, 67}},
    {40, {59, 62, 64, 67}},
    {45, {60, 64, 67, 69}},
    {38, {60, 64, 65, 69}},
    {43, {60, 62, 65, 67}},
}};

// Stereo frames, interleaved, that wrap: writing past the end lands at the start.
class LoopBuffer {
 public:
  explicit LoopBuffer(std::size_t frames) : samples(frames * 2) {}
  std::size_t Frames() const { return samples.size() / 2; }
  // Adds a stereo tone from `start` on, scaled per side. The index wraps by a compare, not a
  // division per sample: this is most of the music's making.
  void AddTone(std::size_t start, const std::vector<float>& tone, float left, float right) {
    std::size_t at = (start % Frames()) * 2;
    for (std::size_t i = 0; i < tone.size(); i += 2) {
      samples[at] += left * tone[i];
      samples[at + 1] += right * tone[i + 1];
      at += 2;
      if (at == samples.size()) at = 0;
    }
  }
  // The frame `shift` frames before `frame`, around the loop (both below Frames()).
  std::size_t Before(std::size_t frame, std::size_t shift) const {
    return frame >= shift ? frame - shift : frame + Frames() - shift;
  }
  float Left(std::size_t frame) const { return samples[frame * 2]; }
  float Right(std::size_t frame) const { return samples[frame * 2 + 1]; }
  void Set(std::size_t frame, float l, float r) {
    samples[frame * 2] = l;
    samples[frame * 2 + 1] = r;
  }
  std::vector<float> Take() { return std::move(samples); }

 private:
  std::vector<float> samples;
};

double Cents(double cents) { return std::pow(2.0, cents / 1200.0); }

// Soft rise, held, a raised-cosine fall after the note ends.
float PadEnvelope(double t, double held, double attack, double release) {
  // cos(pi x) is the table's sine a quarter turn on: sin(2 pi (x / 2 + 1 / 4)).
  auto cosPi = [](double x) { return Synth::Sine(0.5 * x + 0.25); };
  if (t < attack) return 0.5f - 0.5f * cosPi(t / attack);
  if (t < held) return 1.0f;
  return 0.5f + 0.5f * cosPi(std::min(1.0, (t - held) / release));
}

// One note's sound at full level, stereo interleaved. A note recurs many times in the loop with
// the same sound, so each is made once and added wherever it plays: that keeps the first start
// of the game short.
using Tone = std::vector<float>;

// A few harmonics, detuned a hair apart left and right for width.
Tone PadTone(int note, double held) {
  constexpr double kAttack = 0.9;
  constexpr double kRelease = 1.4;
  constexpr std::array<float, 3> kHarmonics{1.0f, 0.22f, 0.07f};
  const double hz = Synth::NoteHz(note);
  std::vector<Synth::Oscillator> left;
  std::vector<Synth::Oscillator> right;
  for (std::size_t h = 0; h < kHarmonics.size(); ++h) {
    const auto harmonic = static_cast<double>(h + 1);
    left.emplace_back(hz * harmonic * Cents(-4.0));
    right.emplace_back(hz * harmonic * Cents(4.0));
  }
  // A slow swell, out of step between notes, keeps the held chord alive.
  Synth::Oscillator swell(0.23, note * 0.1);
  const std::size_t frames = Synth::FramesOf(held + kRelease);
  Tone tone(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / AudioClip::kSampleRate;
    const float level = PadEnvelope(t, held, kAttack, kRelease) * (0.9f + 0.1f * swell.Next());
    float l = 0.0f;
    float r = 0.0f;
    for (std::size_t h = 0; h < kHarmonics.size(); ++h) {
      l += kHarmonics[h] * left[h].Next();
      r += kHarmonics[h] * right[h].Next();
    }
    tone[2 * i] = level * l;
    tone[2 * i + 1] = level * r;
  }
  return tone;
}

// A decaying tone: quick attack, each harmonic fading faster than the one below.
Tone PluckTone(int note) {
  constexpr double kSeconds = 1.6;
  constexpr std::array<float, 4> kHarmonics{1.0f, 0.45f, 0.2f, 0.08f};
  constexpr std::array<double, 4> kDecay{0.45, 0.28, 0.16, 0.09};
  const double hz = Synth::NoteHz(note);
  const std::size_t frames = Synth::FramesOf(kSeconds);
  const std::size_t attack = Synth::FramesOf(0.004);
  std::array<double, 4> level{1.0, 1.0, 1.0, 1.0};
  std::array<double, 4> step{};
  std::vector<Synth::Oscillator> tones;
  for (std::size_t h = 0; h < step.size(); ++h) {
    step[h] = std::exp(-1.0 / (kDecay[h] * AudioClip::kSampleRate));
    tones.emplace_back(hz * static_cast<double>(h + 1));
  }
  Tone tone(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / AudioClip::kSampleRate;
    float sample = 0.0f;
    for (std::size_t h = 0; h < kHarmonics.size(); ++h) {
      sample += kHarmonics[h] * static_cast<float>(level[h]) * tones[h].Next();
      level[h] *= step[h];
    }
    const float rise = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
    const float tail = static_cast<float>(std::min(1.0, (kSeconds - t) / 0.1));
    tone[2 * i] = tone[2 * i + 1] = sample * rise * tail;
  }
  return tone;
}

// Sine with a touch of second and third harmonic, so it is heard on small speakers too.
Tone BassTone(int note, double held) {
  const double hz = Synth::NoteHz(note);
  const std::size_t frames = Synth::FramesOf(held + 0.06);
  const std::size_t attack = Synth::FramesOf(0.01);
  Tone tone(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / AudioClip::kSampleRate;
    const float rise = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
    const float fall = static_cast<float>(std::exp(-t / 0.9) * std::clamp((held + 0.06 - t) / 0.06, 0.0, 1.0));
    tone[2 * i] = tone[2 * i + 1] =
        rise * fall * (Synth::Sine(hz * t) + 0.3f * Synth::Sine(2.0 * hz * t) + 0.08f * Synth::Sine(3.0 * hz * t));
  }
  return tone;
}

// Where a tone plays and how loud on each side. `Key` is what makes one tone differ from another.
template <class Key>
struct Placement {
  Key key;
  std::size_t start = 0;
  float left = 0.0f;
  float right = 0.0f;
};

// Makes each distinct tone once, adds it at all its places, and lets it go before the next.
template <class Key, class Make>
void AddPlaced(LoopBuffer& out, std::vector<Placement<Key>> placements, Make make) {
  std::stable_sort(placements.begin(), placements.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  Tone tone;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Placement<Key>& place = placements[i];
    if (i == 0 || placements[i - 1].key != place.key) tone = make(place.key);
    out.AddTone(place.start, tone, place.left, place.right);
  }
}

void AddPads(LoopBuffer& out) {
  std::vector<Placement<int>> placements;
  for (std::size_t c = 0; c < kProgression.size(); ++c) {
    const std::size_t start = Synth::FramesOf(static_cast<double>(c) * kChordSeconds);
    for (int note : kProgression[c].pad) placements.push_back({note, start, 0.09f, 0.09f});
  }
  AddPlaced(out, std::move(placements), [](int note) { return PadTone(note, kChordSeconds); });
}

// Per bar: root, fifth on the "and" of two, root, octave on the "and" of four.
void AddBass(LoopBuffer& out) {
  struct Step {
    double beat;
    double beats;
    int interval;
  };
  constexpr std::array<Step, 4> kPattern{{{0.0, 1.4, 0}, {1.5, 0.45, 7}, {2.0, 1.4, 0}, {3.5, 0.45, 12}}};
  using Note = std::pair<int, double>;  // MIDI note, seconds held
  std::vector<Placement<Note>> placements;
  for (std::size_t c = 0; c < kProgression.size(); ++c) {
    for (int bar = 0; bar < kBarsPerChord; ++bar) {
      const double barStart = static_cast<double>(c) * kChordSeconds + bar * kBeatsPerBar * kBeat;
      for (const Step& step : kPattern) {
        const float gain = step.interval == 0 ? 0.32f : 0.22f;
        placements.push_back({{kProgression[c].bass + step.interval, step.beats * kBeat},
                              Synth::FramesOf(barStart + step.beat * kBeat),
                              gain,
                              gain});
      }
    }
  }
  AddPlaced(out, std::move(placements), [](const Note& note) { return BassTone(note.first, note.second); });
}

// Eighth-note arpeggios an octave above the pad, alternating sides, quieter off the beat.
void AddArpeggio(LoopBuffer& out) {
  constexpr std::array<int, 8> kOrder{0, 1, 2, 3, 2, 1, 3, 2};
  constexpr int kEighthsPerChord = kBeatsPerBar * kBarsPerChord * 2;
  std::vector<Placement<int>> placements;
  for (std::size_t c = 0; c < kProgression.size(); ++c) {
    for (int e = 0; e < kEighthsPerChord; ++e) {
      const int note = kProgression[c].pad[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(e % 8)])] + 12;
      const double at = static_cast<double>(c) * kChordSeconds + e * kBeat / 2.0;
      const float gain = e % 2 == 0 ? 0.17f : 0.12f;
      const float pan = e % 4 < 2 ? -0.3f : 0.3f;
      placements.push_back({note, Synth::FramesOf(at), gain * (1.0f - pan), gain * (1.0f + pan)});
    }
  }
  AddPlaced(out, std::move(placements), [](int note) { return PluckTone(note); });
}

// A dotted-eighth ping-pong echo, read around the loop so it carries over the seam.
LoopBuffer WithEcho(const LoopBuffer& dry) {
  constexpr int kTaps = 4;
  constexpr float kFeedback = 0.38f;
  const std::size_t delay = Synth::FramesOf(kBeat * 0.75);
  std::array<std::size_t, kTaps + 1> shifts{};
  for (std::size_t tap = 1; tap <= kTaps; ++tap) shifts[tap] = delay * tap % dry.Frames();
  LoopBuffer wet(dry.Frames());
  for (std::size_t i = 0; i < dry.Frames(); ++i) {
    float l = dry.Left(i);
    float r = dry.Right(i);
    float gain = 1.0f;
    for (int tap = 1; tap <= kTaps; ++tap) {
      gain *= kFeedback;
      const std::size_t from = dry.Before(i, shifts[static_cast<std::size_t>(tap)]);
      // Odd taps cross sides, even taps come back.
      const float fromL = tap % 2 ? dry.Right(from) : dry.Left(from);
      const float fromR = tap % 2 ? dry.Left(from) : dry.Right(from);
      l += gain * fromL;
      r += gain * fromR;
    }
    wet.Set(i, l, r);
  }
  return wet;
}
}  // namespace

AudioClip MusicLoop::Make() {
  const std::size_t frames = Synth::FramesOf(kChordSeconds * static_cast<double>(kProgression.size()));
  LoopBuffer plucks(frames);
  AddArpeggio(plucks);
  LoopBuffer mix = WithEcho(plucks);
  AddPads(mix);
  AddBass(mix);
  std::vector<float> samples = mix.Take();
  Synth::Normalize(samples, kPeak);
  return AudioClip{.name = "Music", .channels = 2, .samples = std::move(samples)};
}

}  // namespace art

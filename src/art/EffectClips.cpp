/*
 * Builds each effect in code, with no sound files. A recipe sets the length, level and fade-in; a
 * silent buffer of that length is made, one or more voices are mixed into it, and Finish fades and
 * levels the result into a mono clip. The noise seeds are fixed numbers, so an effect is built
 * from the same inputs each time.
 */
#include "art/EffectClips.hpp"

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio/Synth.hpp"

namespace art {

using namespace platform;

namespace {
struct Hit {
  double at = 0.0;
  float gain = 1.0f;
};

// The default amplitude of 0 means no noise: AddVoice then skips the burst, as for the button and
// the tick.
struct Noise {
  float amplitude = 0.0f;
  double decaySeconds = 0.002;
  float lowPass = 0.5f;
};

// One struck sound: its partials and its noise, repeated at each hit with the hit's gain.
struct Voice {
  std::vector<Synth::Partial> partials;
  Noise noise;
};

// Peaks stay near -3 dB, so a few sounds at once and the music seldom reach full scale.
struct Recipe {
  std::string name;
  double seconds = 0.1;
  float peak = 0.9f;
  double fadeIn = 0.0003;
};

// Adds into the buffer without clearing it, so several voices can be layered by calling this in
// turn. Hit times are in seconds from the start of the clip and should fall within the recipe's
// length.
void AddVoice(std::vector<float>& mono, const Voice& voice, std::initializer_list<Hit> hits, std::uint32_t seed) {
  for (const Hit& hit : hits) {
    const std::size_t start = Synth::FramesOf(hit.at);
    // Copied on purpose: scaling a reference would carry one hit's gain into the next, so gains of
    // 0.35 and 0.2 would end up as 0.07.
    for (Synth::Partial partial : voice.partials) {
      partial.amplitude *= hit.gain;
      Synth::AddPartial(mono, start, partial);
    }
    if (voice.noise.amplitude > 0.0f) {
      // The seed goes up with each burst, so repeated hits do not replay identical noise: the
      // three thumps of PocketDrop use 41, 42 and 43.
      Synth::AddNoiseBurst(mono, start, voice.noise.amplitude * hit.gain, voice.noise.decaySeconds, voice.noise.lowPass,
                           seed++);
    }
  }
}

// Fades first and levels last, so the peak is set on the samples as they will be heard. The
// fade-out is a tenth of the length: 0.07 s for a clip of 0.7 s.
AudioClip Finish(const Recipe& recipe, std::vector<float> mono) {
  Synth::FadeEnds(mono, 1, recipe.fadeIn, recipe.seconds * 0.1);
  Synth::Normalize(mono, recipe.peak);
  return AudioClip{.name = recipe.name, .channels = 1, .samples = std::move(mono)};
}

std::vector<float> Silence(const Recipe& recipe) { return std::vector<float>(Synth::FramesOf(recipe.seconds)); }
}  // namespace

// Keeps the recipe's default fade-in of 0.0003 s, the shortest used here, because a longer one
// would blunt the attack.
AudioClip EffectClips::BallClick() {
  const Recipe recipe{.name = "Click", .seconds = 0.09, .peak = 0.7f};
  std::vector<float> mono = Silence(recipe);
  AddVoice(mono,
           {.partials = {{.hz = 2950, .amplitude = 1.0f, .decaySeconds = 0.006},
                         {.hz = 4630, .amplitude = 0.6f, .decaySeconds = 0.004},
                         {.hz = 6870, .amplitude = 0.35f, .decaySeconds = 0.0025},
                         {.hz = 1760, .amplitude = 0.3f, .decaySeconds = 0.010}},
            .noise = {.amplitude = 0.5f, .decaySeconds = 0.0015, .lowPass = 0.6f}},
           {{.at = 0.0}}, 11);
  return Finish(recipe, std::move(mono));
}

// The longer fade-in and the low noise filter value take the edge off the start, where BallClick
// keeps it.
AudioClip EffectClips::CushionThud() {
  const Recipe recipe{.name = "Cushion", .seconds = 0.25, .peak = 0.65f, .fadeIn = 0.001};
  std::vector<float> mono = Silence(recipe);
  AddVoice(mono,
           {.partials = {{.hz = 140, .amplitude = 1.0f, .decaySeconds = 0.05, .glide = 0.4},
                         {.hz = 262, .amplitude = 0.4f, .decaySeconds = 0.03},
                         {.hz = 530, .amplitude = 0.15f, .decaySeconds = 0.015}},
            .noise = {.amplitude = 0.4f, .decaySeconds = 0.012, .lowPass = 0.08f}},
           {{.at = 0.0}}, 23);
  return Finish(recipe, std::move(mono));
}

AudioClip EffectClips::CueStrike() {
  const Recipe recipe{.name = "CueStrike", .seconds = 0.18, .peak = 0.7f};
  std::vector<float> mono = Silence(recipe);
  AddVoice(mono,
           {.partials = {{.hz = 1100, .amplitude = 0.7f, .decaySeconds = 0.008},
                         {.hz = 2310, .amplitude = 0.4f, .decaySeconds = 0.005},
                         {.hz = 320, .amplitude = 0.8f, .decaySeconds = 0.025, .glide = 0.2}},
            .noise = {.amplitude = 0.5f, .decaySeconds = 0.004, .lowPass = 0.3f}},
           {{.at = 0.0}}, 37);
  return Finish(recipe, std::move(mono));
}

AudioClip EffectClips::PocketDrop() {
  const Recipe recipe{.name = "PocketDrop", .seconds = 0.7, .peak = 0.65f, .fadeIn = 0.001};
  std::vector<float> mono = Silence(recipe);
  // One thump and two weaker repeats; the gain scales partials and noise alike, so the last burst
  // has amplitude 0.5 * 0.2 = 0.1.
  AddVoice(mono,
           {.partials = {{.hz = 95, .amplitude = 1.0f, .decaySeconds = 0.09, .glide = 0.3},
                         {.hz = 190, .amplitude = 0.5f, .decaySeconds = 0.05}},
            .noise = {.amplitude = 0.5f, .decaySeconds = 0.02, .lowPass = 0.05f}},
           {{.at = 0.0}, {.at = 0.16, .gain = 0.35f}, {.at = 0.27, .gain = 0.2f}}, 41);
  // The rattle is a second voice without noise. Its first two hits fall on the thump's repeats at
  // 0.16 and 0.27 s, and the last two come closer together and weaker, as a ball settling does.
  AddVoice(mono,
           {.partials = {{.hz = 2210, .amplitude = 0.25f, .decaySeconds = 0.004},
                         {.hz = 3420, .amplitude = 0.15f, .decaySeconds = 0.003}}},
           {{.at = 0.16}, {.at = 0.27, .gain = 0.7f}, {.at = 0.34, .gain = 0.45f}, {.at = 0.39, .gain = 0.25f}}, 43);
  return Finish(recipe, std::move(mono));
}

// As the buffer is levelled at the end, the partials' amplitudes matter only against each other;
// the recipe's peak sets how loud the tap is.
AudioClip EffectClips::ButtonTap() {
  const Recipe recipe{.name = "ButtonTap", .seconds = 0.09, .peak = 0.5f, .fadeIn = 0.002};
  std::vector<float> mono = Silence(recipe);
  AddVoice(mono,
           {.partials = {{.hz = 1320, .amplitude = 1.0f, .decaySeconds = 0.018, .glide = 0.15},
                         {.hz = 2640, .amplitude = 0.2f, .decaySeconds = 0.008}}},
           {{.at = 0.0}}, 53);
  return Finish(recipe, std::move(mono));
}

AudioClip EffectClips::ClockTick() {
  const Recipe recipe{.name = "ClockTick", .seconds = 0.06, .peak = 0.45f, .fadeIn = 0.001};
  std::vector<float> mono = Silence(recipe);
  AddVoice(mono,
           {.partials = {{.hz = 880, .amplitude = 1.0f, .decaySeconds = 0.012},
                         {.hz = 2200, .amplitude = 0.35f, .decaySeconds = 0.005}}},
           {{.at = 0.0}}, 61);
  return Finish(recipe, std::move(mono));
}

}  // namespace art

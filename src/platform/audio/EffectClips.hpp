#pragma once
// The table's sound effects, synthesised from decaying partials and noise bursts.
#include "platform/audio/AudioClip.hpp"

namespace platform {

class EffectClips {
 public:
  // Phenolic balls meeting: bright, very short, a hard attack.
  static AudioClip BallClick();
  // A ball into the rubber of a rail: low and dull.
  static AudioClip CushionThud();
  // The leather tip on the cue ball: a wooden tock with a soft thump under it.
  static AudioClip CueStrike();
  // A hollow drop into the pocket and a short rattle as the ball settles.
  static AudioClip PocketDrop();
  // A soft blip for buttons.
  static AudioClip ButtonTap();
};

}  // namespace platform

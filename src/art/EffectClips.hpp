#pragma once
// The table's sound effects, synthesised from decaying partials and noise bursts.
#include "platform/audio/AudioClip.hpp"

namespace art {

class EffectClips {
 public:
  // Phenolic balls meeting: bright, very short, a hard attack.
  static platform::AudioClip BallClick();
  // A ball into the rubber of a rail: low and dull.
  static platform::AudioClip CushionThud();
  // The leather tip on the cue ball: a wooden tock with a soft thump under it.
  static platform::AudioClip CueStrike();
  // A hollow drop into the pocket and a short rattle as the ball settles.
  static platform::AudioClip PocketDrop();
  // A soft blip for buttons.
  static platform::AudioClip ButtonTap();
  // The shot clock's last ten seconds: a dry wooden tick, lower than the button's tap.
  static platform::AudioClip ClockTick();
};

}  // namespace art

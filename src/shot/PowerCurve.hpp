#pragma once
// How the power slider's value becomes the cue ball's speed: a curve that starts gently, so the
// lower half of the slider holds the soft and medium shots (up to about 3.7 m/s) finely, and
// rises to a break's speed at the top.
namespace shot {

class PowerCurve {
 public:
  PowerCurve() = delete;

  // The curve's slope at rest, as a share of the top speed per unit of slider travel.
  static constexpr float kLinearShare = 0.25f;

  // The speed for a slider value 0..1 (held within it), `top` at 1.
  static float Speed(float value, float top);
  // The slider value that gives `speed` (0 at rest, 1 for `top` and beyond).
  static float ValueFor(float speed, float top);
};

}  // namespace shot

#pragma once
// Plays named states made in code: each state ramps an alpha and a scale over its length, once,
// looping or back and forth. Renderers on the object and its children multiply their alpha by
// Alpha() (see AlphaFor); the object's transform scale follows Scale() while a state that scales
// is playing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {

enum class StateWrap { Once, Loop, PingPong };

struct AnimatorState {
  std::string name;
  float seconds = 1.0f;
  StateWrap wrap = StateWrap::Once;
  float alphaFrom = 1.0f;
  float alphaTo = 1.0f;
  // Scale factors of the transform's scale when the state began; 1 and 1 leave the scale alone.
  float scaleFrom = 1.0f;
  float scaleTo = 1.0f;

  static AnimatorState Fade(std::string name, float from, float to, float seconds);
  static AnimatorState Pulse(std::string name, float smallest, float largest, float seconds);
};

class Animator : public Component {
 public:
  void AddState(AnimatorState state);
  // Starts the named state from its beginning; an unknown name is logged and changes nothing.
  void Play(std::string_view stateName);
  const std::string& CurrentState() const { return current; }
  float Alpha() const { return alpha; }
  float Scale() const { return scale; }
  // True while a state plays (a Once state stops at its end, holding its last values).
  bool IsPlaying() const { return playing; }
  // The product of the alphas of the animators on the object and on every parent above it.
  static float AlphaFor(const GameObject& object);

  void Update() override;

 private:
  const AnimatorState* Find(std::string_view stateName) const;
  void Apply(const AnimatorState& state);

  std::vector<AnimatorState> states;
  std::string current;
  float elapsed = 0.0f;
  float alpha = 1.0f;
  float scale = 1.0f;
  Vec3 baseScale{1.0f};
  bool playing = false;
};

}  // namespace platform

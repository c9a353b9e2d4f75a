/*
 * Plays one named state at a time. Play() chooses it and resets the clock; Update() advances the
 * clock and has Apply() turn it into an alpha, a scale and, for scaling states, the transform's
 * scale. The playing state is looked up by name at each Update(), so a state replaced through
 * AddState() takes effect on the next one.
 */
#include "platform/render/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace platform {

AnimatorState AnimatorState::Fade(std::string name, float from, float to, float seconds) {
  return {.name = std::move(name), .seconds = seconds, .wrap = StateWrap::Once, .alphaFrom = from, .alphaTo = to};
}

AnimatorState AnimatorState::Pulse(std::string name, float smallest, float largest, float seconds) {
  return {.name = std::move(name),
          .seconds = seconds,
          .wrap = StateWrap::PingPong,
          .scaleFrom = smallest,
          .scaleTo = largest};
}

float Animator::AlphaFor(const GameObject& object) {
  float alpha = 1.0f;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (const Animator* animator : o->GetComponents<Animator>()) alpha *= animator->Alpha();
  }
  return alpha;
}

void Animator::AddState(AnimatorState state) {
  std::erase_if(states, [&](const AnimatorState& s) { return s.name == state.name; });
  states.push_back(std::move(state));
}

const AnimatorState* Animator::Find(std::string_view stateName) const {
  for (const AnimatorState& state : states) {
    if (state.name == stateName) return &state;
  }
  return nullptr;
}

void Animator::Play(std::string_view stateName) {
  const AnimatorState* state = Find(stateName);
  if (!state) {
    GetLog().Warning("Animator on " + GetObject().Name() + " has no state " + std::string(stateName));
    return;
  }
  const AnimatorState* previous = Find(current);
  // While a scaling state plays, the transform holds baseScale * scale, so reading it again would
  // compound: a pulse restarted at 1.2 would grow from 1.2. After a Once state has ended, its
  // final scale does become the new base.
  const bool previousScaled = playing && previous && (previous->scaleFrom != 1.0f || previous->scaleTo != 1.0f);
  if (!previousScaled) baseScale = GetTransform().LocalScale();
  current = state->name;
  elapsed = 0.0f;
  playing = true;
  // Shows the starting values at once, without waiting for the next Update().
  Apply(*state);
}

void Animator::Update() {
  if (!playing) return;
  const AnimatorState* state = Find(current);
  if (!state) {
    playing = false;
    return;
  }
  elapsed += DeltaTime();
  Apply(*state);
  // Checked after Apply(), so the end values are written before the state stops.
  if (state->wrap == StateWrap::Once && elapsed >= state->seconds) playing = false;
}

void Animator::Apply(const AnimatorState& state) {
  // Keeps a state of zero length from dividing by zero.
  const float length = std::max(state.seconds, 1e-6f);
  float t = elapsed / length;
  switch (state.wrap) {
    case StateWrap::Once:
      t = std::min(t, 1.0f);
      break;
    case StateWrap::Loop:
      t = t - std::floor(t);
      break;
    case StateWrap::PingPong: {
      // There and back takes twice the length: with 2 seconds, an elapsed 2.5 gives t = 1.25,
      // folded to 0.75.
      const float cycle = std::fmod(t, 2.0f);
      t = cycle <= 1.0f ? cycle : 2.0f - cycle;
      break;
    }
  }
  alpha = state.alphaFrom + (state.alphaTo - state.alphaFrom) * t;
  scale = state.scaleFrom + (state.scaleTo - state.scaleFrom) * t;
  if (state.scaleFrom != 1.0f || state.scaleTo != 1.0f) GetTransform().SetLocalScale(baseScale * scale);
}

}  // namespace platform

#pragma once
// The click a ball makes on striking another, the same in both matches: louder for a faster contact,
// nothing while the ball barely moves (a rack settling, a ball nudged at rest).
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace match {

class BallClick {
 public:
  static constexpr float kClickSpeed = 2.0f;

  static void Play(const platform::Rigidbody& body, platform::AudioSource* source, float contactSpeed);
};

}  // namespace match

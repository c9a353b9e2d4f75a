#pragma once
// The click a ball makes on striking another, the same in both matches: louder for a faster contact,
// nothing while the ball barely moves (a rack settling, a ball nudged at rest), and one click for
// the two balls of a contact.
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace match {

class BallClick {
 public:
  static constexpr float kClickSpeed = 2.0f;

  static void Play(const platform::Rigidbody& body, platform::AudioSource* source, float contactSpeed);
  // The source a ball clicks through: its last (the cue ball also carries the launcher's, first).
  static platform::AudioSource* SourceOf(const platform::GameObject& ball);
  // The first of the two balls to hear a contact silences the other's source until the contact
  // ends, when each ball hands its own back (Release).
  static void ClaimContact(platform::AudioSource* own, platform::AudioSource* theirs);
  static void Release(platform::AudioSource* own);
};

}  // namespace match

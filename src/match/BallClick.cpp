/*
 * Decides whether a contact is heard and which of its two balls sounds it, using the enabled flag
 * of each ball's source as the claim.
 */
#include "match/BallClick.hpp"

#include <cmath>
#include <vector>

namespace match {

void BallClick::Play(const platform::Rigidbody& body, platform::AudioSource* source, float contactSpeed) {
  const platform::Vec3 v = body.Velocity();
  // Each axis is tested alone: 1.9 along both x and z stays silent, though the ball moves at about
  // 2.7.
  if (std::abs(v.x) < kClickSpeed && std::abs(v.z) < kClickSpeed) return;
  if (source) source->PlayClick(contactSpeed);
}

platform::AudioSource* BallClick::SourceOf(const platform::GameObject& ball) {
  const std::vector<platform::AudioSource*> sources = ball.GetComponents<platform::AudioSource>();
  return sources.empty() ? nullptr : sources.back();
}

void BallClick::ClaimContact(platform::AudioSource* own, platform::AudioSource* theirs) {
  // A ball already silenced by the other cannot claim in turn, which would leave both sources off.
  if (own && theirs && own->Enabled()) theirs->SetEnabled(false);
}

void BallClick::Release(platform::AudioSource* own) {
  if (own) own->SetEnabled(true);
}

}  // namespace match

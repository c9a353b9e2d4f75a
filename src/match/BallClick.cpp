/*
 * Decides from the body's velocity whether a contact is heard.
 */
#include "match/BallClick.hpp"

#include <cmath>

namespace match {

void BallClick::Play(const platform::Rigidbody& body, platform::AudioSource* source, float contactSpeed) {
  const platform::Vec3 v = body.Velocity();
  // Each axis is tested alone: 1.5 on both x and z stays silent, although the combined speed is
  // about 2.1.
  if (std::abs(v.x) < kClickSpeed && std::abs(v.z) < kClickSpeed) return;
  if (source) source->PlayClick(contactSpeed);
}

}  // namespace match

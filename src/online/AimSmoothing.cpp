/*
 * Blends linearly from the aim shown when a preview arrived to that preview, and holds it once the
 * glide time is over.
 */
#include "online/AimSmoothing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace online {

namespace {
double Between(double a, double b, double t) { return a + (b - a) * t; }
}  // namespace

void AimSmoothing::Add(const platform::Shot& shot, double at) {
  // Must run before target and arrived change, because At still needs the previous glide to find
  // where the aim stands.
  from = At(at).value_or(shot);
  target = shot;
  arrived = at;
}

std::optional<platform::Shot> AimSmoothing::At(double now) const {
  if (!target) return std::nullopt;
  const double t = std::clamp((now - arrived) / kGlideSeconds, 0.0, 1.0);
  // The remainder lies within half a turn either way: from 3.0 to -3.0 the difference of -6.0
  // becomes about 0.28, so the aim crosses pi instead of swinging back through zero.
  const double turn = std::remainder(target->heading - from.heading, 2.0 * std::numbers::pi);
  const double heading = std::remainder(from.heading + turn * t, 2.0 * std::numbers::pi);
  return platform::Shot{.heading = t >= 1.0 ? target->heading : heading,
                        .speed = Between(from.speed, target->speed, t),
                        .tipX = Between(from.tipX, target->tipX, t),
                        .tipY = Between(from.tipY, target->tipY, t)};
}

}  // namespace online

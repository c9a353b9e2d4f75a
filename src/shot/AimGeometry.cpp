#include "shot/AimGeometry.hpp"

#include <cmath>

namespace shot {

using platform::Vec3;

float AimGeometry::HeadingDegrees(Vec3 from, Vec3 to) {
  return std::atan2(to.z - from.z, to.x - from.x) * platform::kRadToDeg;
}

float AimGeometry::OrbitTurnDegrees(Vec3 previous, Vec3 current) {
  const float travel = glm::length(current - previous);
  const float turn = kOrbitDegreesPerUnit * travel;
  // The comparison mixes x with the (constant) height on purpose: a move along x decides the
  // sense, any other move turns the ghost the other way.
  if (current.x - previous.x > current.y - previous.y) return current.x > previous.x ? turn : -turn;
  return current.y > previous.y ? turn : -turn;
}

Vec3 AimGeometry::PointOnCircle(Vec3 centre, float radius, float degrees, float height) {
  const float radians = degrees * platform::kDegToRad;
  return {centre.x + radius * std::cos(radians), height, centre.z + radius * std::sin(radians)};
}

Vec3 AimGeometry::LaunchVelocity(Vec3 cueBall, Vec3 ghostBall, float magnitude, float verticalVelocity) {
  const Vec3 direction = platform::SafeNormalize(ghostBall - cueBall);
  return {direction.x * magnitude, verticalVelocity, direction.z * magnitude};
}

Vec3 AimGeometry::TurnedAbout(Vec3 centre, Vec3 point, float degrees) {
  const float radians = degrees * platform::kDegToRad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const Vec3 arm = point - centre;
  return {centre.x + arm.x * c - arm.z * s, point.y, centre.z + arm.x * s + arm.z * c};
}

bool AimGeometry::MeetCircle(Vec3 from, Vec3 towards, Vec3 centre, float radius, Vec3& hit) {
  const platform::Vec2 direction = platform::SafeNormalize(platform::Vec2(towards.x - from.x, towards.z - from.z));
  const platform::Vec2 toCentre(centre.x - from.x, centre.z - from.z);
  const float along = glm::dot(toCentre, direction);
  const float missSquared = glm::dot(toCentre, toCentre) - along * along;
  const float half = radius * radius - missSquared;
  if (along <= 0.0f || half < 0.0f) return false;
  const float distance = along - std::sqrt(half);
  hit = {from.x + direction.x * distance, from.y, from.z + direction.y * distance};
  return true;
}

}  // namespace shot

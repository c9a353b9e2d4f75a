/*
 * Plans shots by ghost-ball geometry: the cue ball's centre at contact lies one ball diameter
 * behind the object ball, on the line to the pocket. Plan and PlanFor both score pockets through
 * BestPocket and fall back to FullHit when no pot passes its tests. PlaceCueBall walks the same
 * ball and pocket pairs, but picks the cue ball's spot instead of taking it as given. No state is
 * kept between calls; each result depends on the arguments and the fixed table geometry.
 */
#include "offline/ShotPlanner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/TableGeometry.hpp"
#include "platform/physics/solver/Shot.hpp"
#include "shot/PowerCurve.hpp"

namespace offline {

using platform::Vec3;

namespace {
Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Flat(b - a)); }

// Distance from p to the segment a-b, in the table plane.
float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = Flat(b - a);
  const float lengthSquared = glm::dot(ab, ab);
  // The projection is clamped so that balls beyond either end are measured to that end. A segment
  // of no length takes t = 0, which avoids dividing by zero and gives the distance to a.
  const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(Flat(p - a), ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return glm::length(Flat(p - a) - t * ab);
}

// A side pocket swallows only balls that come at it fairly square.
bool PocketTakes(std::size_t pocket, Vec3 travel) {
  if (platform::TableGeometry::kPockets[pocket].corner) return true;
  const Vec3 d = platform::SafeNormalize(Flat(travel));
  // The travel must lie within about 53 degrees of the z axis: a direction of (1, 0, 1) gives 0.71
  // and passes, (2, 0, 1) gives 0.45 and fails.
  return std::abs(d.z) > 0.6f;
}
}  // namespace

std::vector<Vec3> ShotPlanner::PocketAims() {
  std::vector<Vec3> aims;
  aims.reserve(platform::TableGeometry::kPockets.size());
  for (const platform::PocketPlace& place : platform::TableGeometry::kPockets) {
    aims.emplace_back(static_cast<float>(place.x), 0.0f, static_cast<float>(place.z));
  }
  return aims;
}

bool ShotPlanner::PathClear(Vec3 from, Vec3 to, std::span<const PlanBall> balls, std::optional<std::size_t> skip,
                            std::optional<std::size_t> skipToo) {
  for (std::size_t i = 0; i < balls.size(); ++i) {
    // An empty skip never equals an index, so then no ball is left out.
    if (i == skip || i == skipToo) continue;
    // Two balls touch when their centres are one diameter apart, so a centre nearer than that to
    // the line blocks the rolling ball.
    if (DistanceToSegment(balls[i].position, from, to) < kBallDiameter) return false;
  }
  return true;
}

float ShotPlanner::PowerFor(float cueTravel, float objectTravel, float cutCosine) {
  // The object ball leaves with about the cut's cosine of the cue ball's speed; a rolling ball
  // covers roughly v² units, so the speed grows with the root of the distance to go.
  const float needed = std::sqrt(std::max(objectTravel, 0.5f)) * 1.6f / std::max(cutCosine, 0.3f) + 0.12f * cueTravel;
  // With 2 units to the ghost, 4 to the pocket and a full hit, needed is 3.2 + 0.24 = 3.44 and the
  // speed 5.44; a cut cosine of 0.5 raises it to 8.64. Very short shots are lifted to kSoftest.
  return shot::PowerCurve::ValueFor(std::clamp(needed + 2.0f, kSoftest, kHardest),
                                    static_cast<float>(platform::Shot::kMaxSpeed));
}

std::optional<ShotPlanner::Candidate> ShotPlanner::BestPocket(Vec3 cueBall, std::span<const PlanBall> balls,
                                                              std::size_t target, bool needClearCuePath) {
  const std::vector<Vec3> pockets = PocketAims();
  const Vec3 objectBall = Flat(balls[target].position);
  std::optional<Candidate> best;
  for (std::size_t p = 0; p < pockets.size(); ++p) {
    const Vec3 toPocket = pockets[p] - objectBall;
    if (!PocketTakes(p, toPocket)) continue;
    const Vec3 along = platform::SafeNormalize(toPocket);
    const Vec3 ghost = objectBall - along * kBallDiameter;
    const Vec3 cueTravel = ghost - Flat(cueBall);
    const float cut = glm::dot(platform::SafeNormalize(cueTravel), along);
    // A cosine under 0.35 is a cut of more than about 69 degrees. Negative values, where the ball
    // would have to come back towards the cue ball, drop out here too.
    if (cut < kThinnestCut) continue;
    if (!PathClear(objectBall, pockets[p], balls, target)) continue;
    if (needClearCuePath && !PathClear(Flat(cueBall), ghost, balls, target)) continue;
    const float cueDistance = glm::length(cueTravel);
    const float objectDistance = glm::length(toPocket);
    // Fuller hits and shorter paths score higher, and the object ball's distance weighs double.
    // With both distances at 1, a straight pot scores 1 / 1.45 = 0.69 and a cut of 0.7 scores
    // 0.34.
    const float score = cut * cut / (1.0f + 0.15f * (cueDistance + 2.0f * objectDistance));
    if (best && best->score >= score) continue;
    best = Candidate{{target, p, ghost, PowerFor(cueDistance, objectDistance, cut)}, score};
  }
  return best;
}

PlannedShot ShotPlanner::FullHit(Vec3 cueBall, std::span<const PlanBall> balls, std::size_t target) {
  const Vec3 objectBall = Flat(balls[target].position);
  const Vec3 toBall = objectBall - Flat(cueBall);
  const Vec3 ghost = objectBall - platform::SafeNormalize(toBall) * kBallDiameter;
  // With no pocket to measure to, the power assumes the object ball should run 4 units after a
  // full contact.
  return {target, std::nullopt, ghost, PowerFor(glm::length(toBall), 4.0f, 1.0f)};
}

std::optional<PlannedShot> ShotPlanner::Plan(Vec3 cueBall, std::span<const PlanBall> balls) {
  std::optional<Candidate> best;
  std::optional<std::size_t> nearest;
  float nearestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < balls.size(); ++i) {
    if (!balls[i].eligible) continue;
    // The nearest ball is noted whether or not it can be potted, so the result is empty only when
    // no ball is eligible.
    const float distance = FlatDistance(cueBall, balls[i].position);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = i;
    }
    const std::optional<Candidate> candidate = BestPocket(cueBall, balls, i, true);
    if (candidate && (!best || candidate->score > best->score)) best = candidate;
  }
  if (best) return best->shot;
  if (nearest) return FullHit(cueBall, balls, *nearest);
  return std::nullopt;
}

PlannedShot ShotPlanner::PlanFor(Vec3 cueBall, std::span<const PlanBall> balls, std::size_t target) {
  // Unlike Plan, this ignores balls between the cue ball and the ghost. The target must be a valid
  // index into balls, as it is not checked.
  if (const std::optional<Candidate> candidate = BestPocket(cueBall, balls, target, false)) return candidate->shot;
  return FullHit(cueBall, balls, target);
}

std::optional<Vec3> ShotPlanner::PlaceCueBall(std::span<const PlanBall> balls, const shot::TableBounds& bounds) {
  const std::vector<Vec3> pockets = PocketAims();
  std::optional<Vec3> bestSpot;
  float bestScore = 0.0f;
  for (std::size_t i = 0; i < balls.size(); ++i) {
    if (!balls[i].eligible) continue;
    const Vec3 objectBall = Flat(balls[i].position);
    for (std::size_t p = 0; p < pockets.size(); ++p) {
      const Vec3 along = platform::SafeNormalize(pockets[p] - objectBall);
      if (!PocketTakes(p, pockets[p] - objectBall) || !PathClear(objectBall, pockets[p], balls, i)) continue;
      const Vec3 ghost = objectBall - along * kBallDiameter;
      // Distances behind the ghost are tried in order of preference, and the first that fits ends
      // the search for this pocket.
      for (const float back : {1.2f, 0.8f, 1.8f, 2.5f}) {
        const Vec3 spot = ghost - along * back;
        // A spot that Clamp would move lies outside the bounds and is rejected, not shifted, since
        // shifting would take it off the straight line.
        if (bounds.Clamp(spot) != spot || !SpotFree(spot, balls) || !PathClear(spot, ghost, balls, i)) continue;
        // The pot is always straight here, so only distance counts: a pocket 2 units away with the
        // cue ball 1.2 back scores 1 / 3.36, about 0.30.
        const float score = 1.0f / (1.0f + glm::length(pockets[p] - objectBall) + 0.3f * back);
        if (!bestSpot || score > bestScore) {
          bestSpot = spot;
          bestScore = score;
        }
        break;
      }
    }
  }
  return bestSpot;
}

bool ShotPlanner::SpotFree(Vec3 spot, std::span<const PlanBall> balls) {
  for (const PlanBall& ball : balls) {
    // The extra fifth keeps centres at least 0.36 apart, leaving a gap of 0.06 between the balls.
    if (FlatDistance(ball.position, spot) < kBallDiameter * 1.2f) return false;
  }
  return true;
}

}  // namespace offline

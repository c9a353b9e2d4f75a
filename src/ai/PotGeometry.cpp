/*
 * Reduces a table to pocket centres and one cushion line per rail direction, then answers
 * questions about pots and paths for whatever balls the caller passes in. Line measures a pot
 * without rejecting it; DirectPots adds the tests for cut, pocket entry and clear paths and sorts
 * by ease, and BestEase takes the first of that list. The pocket centres and the side-pocket flags
 * share one index.
 */
#include "ai/PotGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ai {

namespace {
using glm::dvec2;

// A side pocket swallows only balls that come at it fairly square to its rail.
constexpr double kSideEntryCosine = 0.55;
// Side holes sit on the middle of the long rails.
constexpr double kSideHoleReach = 1.0;

double DistanceToSegment(dvec2 p, dvec2 a, dvec2 b) {
  const dvec2 ab = b - a;
  const double lengthSquared = glm::dot(ab, ab);
  // The clamp keeps the nearest point between the two ends, so a ball beyond an end is measured to
  // that end. A segment of no length counts as a point.
  const double t = lengthSquared > 0.0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
  return glm::length(p - a - t * ab);
}

dvec2 Unit(dvec2 v) {
  const double length = glm::length(v);
  // A zero vector stays zero instead of dividing by zero; a cue ball exactly on the ghost spot
  // therefore gets a cut cosine of 0.
  return length > 0.0 ? v / length : dvec2(0.0);
}

bool Axial(dvec2 normal) { return std::abs(normal.x) > 0.999 || std::abs(normal.y) > 0.999; }
}  // namespace

PotGeometry::PotGeometry(const platform::TableShape& table, double noseOffset, double cutLimitDegrees)
    : cutLimitCosine(std::cos(cutLimitDegrees * std::numbers::pi / 180.0)) {
  for (const platform::PocketHole& hole : table.holes) {
    pockets.push_back(hole.centre);
    sidePocket.push_back(std::abs(hole.centre.x) < kSideHoleReach);
  }
  // Each rail is several faces on one line; faces inside the pocket throats point the same way
  // from nearer the middle, so the rail is the line farthest out for each direction.
  for (const platform::CushionFace& face : table.faces) {
    // Slanted faces are no rails to bounce off; 0.999 lets through a tilt of up to about 2.5
    // degrees.
    if (!Axial(face.normal)) continue;
    const CushionLine line{face.normal, glm::dot(face.a, face.normal) + noseOffset};
    auto same = std::find_if(cushions.begin(), cushions.end(),
                             [&](const CushionLine& c) { return glm::dot(c.normal, line.normal) > 0.999; });
    // Normals point to the cloth, so farther out means a smaller offset. Leaving the nose offset
    // aside, a face at x = 5 with normal (-1, 0) has -5 and one at x = 4.8 has -4.8, so the first
    // is kept.
    if (same == cushions.end()) {
      cushions.push_back(line);
    } else if (line.offset < same->offset) {
      *same = line;
    }
  }
}

bool PotGeometry::PocketTakes(std::size_t pocket, dvec2 travel) const {
  if (!sidePocket[pocket]) return true;
  // The long rails run along x, so the y share of the travel is the cosine of its angle off
  // square; 0.55 admits up to about 57 degrees.
  return std::abs(Unit(travel).y) >= kSideEntryCosine;
}

bool PotGeometry::PathClear(const std::vector<PlanBall>& balls, dvec2 from, dvec2 to, int skip, int skipToo) {
  for (std::size_t i = 0; i < balls.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index == skip || index == skipToo) continue;
    // Two balls touch when their centres are one diameter apart, so the moving ball's centre line
    // must keep that distance from each other centre.
    if (DistanceToSegment(balls[i].position, from, to) < kBallDiameter) return false;
  }
  return true;
}

PotLine PotGeometry::Line(const std::vector<PlanBall>& balls, dvec2 cue, std::size_t target, std::size_t pocket) const {
  const dvec2 object = balls[target].position;
  const dvec2 along = Unit(pockets[pocket] - object);
  PotLine line;
  line.target = static_cast<int>(target);
  line.pocket = static_cast<int>(pocket);
  line.ghost = object - along * kBallDiameter;
  line.cueDistance = glm::length(line.ghost - cue);
  line.objectDistance = glm::length(pockets[pocket] - object);
  line.cutCosine = glm::dot(Unit(line.ghost - cue), along);
  // A negative cosine means the cue ball would have to pass through the object ball. It is set to
  // 0 first, as squaring it would make the shot look easy.
  const double cut = std::max(line.cutCosine, 0.0);
  // A straight shot with distances 2 and 1 gives 1 / 1.30, about 0.77; a 60 degree cut over the
  // same distances gives a quarter of that.
  line.ease = cut * cut / (1.0 + 0.08 * line.cueDistance + 0.14 * line.objectDistance);
  return line;
}

std::vector<PotLine> PotGeometry::DirectPots(const std::vector<PlanBall>& balls, dvec2 cue,
                                             const std::function<bool(std::size_t)>& isTarget) const {
  std::vector<PotLine> lines;
  // Stays -1 without a cue ball, and PathClear then skips the target alone.
  const int cueIndex = [&] {
    for (std::size_t i = 0; i < balls.size(); ++i) {
      if (balls[i].role == BallRole::Cue) return static_cast<int>(i);
    }
    return -1;
  }();
  for (std::size_t t = 0; t < balls.size(); ++t) {
    if (!isTarget(t)) continue;
    for (std::size_t p = 0; p < pockets.size(); ++p) {
      const PotLine line = Line(balls, cue, t, p);
      // The cosine shrinks as the cut grows, so a limit of 60 degrees rejects values under 0.5.
      // These cheap tests come before the two path scans over the balls.
      if (line.cutCosine < cutLimitCosine || !PocketTakes(p, pockets[p] - balls[t].position)) continue;
      const int target = static_cast<int>(t);
      if (!PathClear(balls, balls[t].position, pockets[p], target, cueIndex)) continue;
      if (!PathClear(balls, cue, line.ghost, target, cueIndex)) continue;
      lines.push_back(line);
    }
  }
  std::sort(lines.begin(), lines.end(), [](const PotLine& a, const PotLine& b) { return a.ease > b.ease; });
  return lines;
}

double PotGeometry::BestEase(const std::vector<PlanBall>& balls, dvec2 cue,
                             const std::function<bool(std::size_t)>& isTarget) const {
  const std::vector<PotLine> lines = DirectPots(balls, cue, isTarget);
  return lines.empty() ? 0.0 : lines.front().ease;
}

dvec2 PotGeometry::Mirror(dvec2 point, const CushionLine& line) {
  // The distance is signed, so a point 2 in front of the line lands 2 behind it, and mirroring
  // twice gives the point back.
  const double distance = glm::dot(point, line.normal) - line.offset;
  return point - 2.0 * distance * line.normal;
}

dvec2 PotGeometry::Crossing(dvec2 from, dvec2 to, const CushionLine& line) {
  const double a = glm::dot(from, line.normal) - line.offset;
  const double b = glm::dot(to, line.normal) - line.offset;
  // Both ends on one side means no crossing, and past this test a - b cannot be zero. From 3 in
  // front to 1 behind, the crossing lies at 3 / 4 of the way.
  if (a == b || (a > 0.0) == (b > 0.0)) return from;
  return from + (to - from) * (a / (a - b));
}

}  // namespace ai

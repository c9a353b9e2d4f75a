/*
 * Builds the table's cushion outline and holes as flat geometry, then answers two queries on it:
 * which hole holds a point and how far away the nearest nose is. Game() turns the pockets into
 * holes first, because each jaw face is cut off at its hole's rim, then makes two jaws per hole,
 * and last joins the jaws' rail ends with straight faces. Points are dvec2 values whose y is the
 * world's z.
 */
#include "platform/physics/solver/TableShape.hpp"

#include <cmath>
#include <limits>

#include "platform/physics/TableGeometry.hpp"

namespace platform {

namespace {

using glm::dvec2;
using G = TableGeometry;

struct Jaw {
  dvec2 railEnd{0.0};  // where the rail's straight face ends
  CushionArc tip;      // the rounded jaw tip
  CushionFace facing;  // from the tip into the hole
};

// Centre of the circle of radius r touching both lines (through p, ball-side normals n1, n2) on
// their far side.
dvec2 FilletCentre(dvec2 p, dvec2 n1, dvec2 n2, double r) {
  // Solves offset·n1 = -r and offset·n2 = -r by Cramer's rule, so the normals must not be parallel
  // (det would be 0). With n1 = (0, 1) and n2 = (1, 0), det is -1 and the offset is (-r, -r).
  const double det = n1.x * n2.y - n1.y * n2.x;
  const dvec2 offset{(-r * n2.y + r * n1.y) / det, (-r * n1.x + r * n2.x) / det};
  return p + offset;
}

Jaw MakeJaw(dvec2 tip, dvec2 railNormal, dvec2 facingNormal, dvec2 inward, const PocketHole& hole) {
  const double r = G::kJawRadius;
  const dvec2 centre = FilletCentre(tip, railNormal, facingNormal, r);
  Jaw jaw;
  jaw.railEnd = centre + r * railNormal;
  jaw.tip = {centre, r};
  const dvec2 start = centre + r * facingNormal;
  // The jaw face runs from the tip along `inward` until it meets the hole's rim.
  const dvec2 rel = start - hole.centre;
  // Solves |rel + t * inward| = radius for t, which needs `inward` to be a unit vector. The
  // smaller root is the near side of the rim: from 3 before the centre of a hole of radius 2, b =
  // -3, c = 5, disc = 4 and the reach is 1.
  const double b = glm::dot(rel, inward);
  const double c = glm::dot(rel, rel) - hole.radius * hole.radius;
  const double disc = b * b - c;
  const double reach = disc > 0.0 ? -b - std::sqrt(disc) : 0.0;
  // A start already inside the hole gives a negative root, and a line that misses the hole gives
  // 0; both leave a face of zero length, which NoseDistance skips.
  jaw.facing = {start, start + std::max(reach, 0.0) * inward, facingNormal};
  return jaw;
}

PocketHole HoleOf(const PocketPlace& place) { return {place.id, dvec2{place.x, place.z}, place.holeRadius}; }

void AddRail(TableShape& shape, dvec2 a, dvec2 b, dvec2 normal) { shape.faces.push_back({a, b, normal}); }

void AddJaw(TableShape& shape, const Jaw& jaw) {
  shape.arcs.push_back(jaw.tip);
  shape.faces.push_back(jaw.facing);
  // NoseDistance ignores a face for points beyond its ends, so the corner where the facing stops
  // needs an entry of its own.
  shape.arcs.push_back({jaw.facing.b, 0.0});
}

}  // namespace

TableShape TableShape::Game() {
  TableShape shape;
  const double hl = G::kHalfLength;
  const double hw = G::kHalfWidth;
  // The corner mouth is the straight distance between the two tips, each set back by a along its
  // rail: a * sqrt(2) = mouth.
  const double a = G::kCornerMouth / std::sqrt(2.0);
  const double s = 0.5 * G::kSideMouth;
  const double k = 1.0 / std::sqrt(2.0);
  for (const PocketPlace& place : G::kPockets) shape.holes.push_back(HoleOf(place));

  // Corner jaws: along the long rail (x) and the short rail (z), facing the pocket's diagonal.
  auto corner = [&](int holeIndex, double sx, double sz, Jaw& longJaw, Jaw& shortJaw) {
    const PocketHole& hole = shape.holes[static_cast<std::size_t>(holeIndex)];
    const dvec2 diagonal{sx * k, sz * k};
    longJaw = MakeJaw({sx * (hl - a), sz * hw}, {0.0, -sz}, {sx * k, -sz * k}, diagonal, hole);
    shortJaw = MakeJaw({sx * hl, sz * (hw - a)}, {-sx, 0.0}, {-sx * k, sz * k}, diagonal, hole);
  };
  auto side = [&](int holeIndex, double sz, Jaw& leftJaw, Jaw& rightJaw) {
    const PocketHole& hole = shape.holes[static_cast<std::size_t>(holeIndex)];
    const dvec2 outward{0.0, sz};
    leftJaw = MakeJaw({-s, sz * hw}, {0.0, -sz}, {1.0, 0.0}, outward, hole);
    rightJaw = MakeJaw({s, sz * hw}, {0.0, -sz}, {-1.0, 0.0}, outward, hole);
  };
  Jaw bl, blShort, br, brShort, tr, trShort, tl, tlShort, bsl, bsr, tsl, tsr;
  // The indices tie each call to a position in kPockets, so its order must match the signs here:
  // corners at 0, 2, 3 and 5, sides at 1 and 4.
  corner(0, -1.0, -1.0, bl, blShort);
  side(1, -1.0, bsl, bsr);
  corner(2, 1.0, -1.0, br, brShort);
  corner(3, 1.0, 1.0, tr, trShort);
  side(4, 1.0, tsl, tsr);
  corner(5, -1.0, 1.0, tl, tlShort);

  AddRail(shape, bl.railEnd, bsl.railEnd, {0.0, 1.0});
  AddRail(shape, bsr.railEnd, br.railEnd, {0.0, 1.0});
  AddRail(shape, brShort.railEnd, trShort.railEnd, {-1.0, 0.0});
  AddRail(shape, tr.railEnd, tsr.railEnd, {0.0, -1.0});
  AddRail(shape, tsl.railEnd, tl.railEnd, {0.0, -1.0});
  AddRail(shape, tlShort.railEnd, blShort.railEnd, {1.0, 0.0});
  for (const Jaw* jaw : {&bl, &blShort, &br, &brShort, &tr, &trShort, &tl, &tlShort, &bsl, &bsr, &tsl, &tsr}) {
    AddJaw(shape, *jaw);
  }

  constexpr double kClearMargin = 0.5;
  shape.clearMin = {-hl + kClearMargin, -hw + kClearMargin};
  shape.clearMax = {hl - kClearMargin, hw - kClearMargin};
  shape.floorY = G::kCatcherFloorY;
  return shape;
}

// A point exactly on a rim is outside. The pointer is into `holes`, so it lasts only as long as
// that vector is unchanged.
const PocketHole* TableShape::HoleAt(glm::dvec2 point) const {
  for (const PocketHole& hole : holes) {
    const dvec2 d = point - hole.centre;
    if (glm::dot(d, d) < hole.radius * hole.radius) return &hole;
  }
  return nullptr;
}

// Keeps the smallest distance over the faces, then the arcs; on a tie the earlier one stays. If
// nothing qualifies it returns infinity and leaves *normal unwritten. The normal may be null.
double TableShape::NoseDistance(glm::dvec2 point, glm::dvec2* normal) const {
  double best = std::numeric_limits<double>::infinity();
  for (const CushionFace& face : faces) {
    const dvec2 ab = face.b - face.a;
    const double len2 = glm::dot(ab, ab);
    if (len2 == 0.0) continue;
    const double t = glm::dot(point - face.a, ab) / len2;
    if (t < 0.0 || t > 1.0) continue;
    const double d = glm::dot(point - face.a, face.normal);
    // The distance is signed, so a point far behind a face would otherwise win with a large
    // negative value: -2 would beat a real nose at 0.1.
    if (d < -G::kBallRadius || d >= best) continue;
    best = d;
    if (normal) *normal = face.normal;
  }
  for (const CushionArc& arc : arcs) {
    const dvec2 rel = point - arc.centre;
    const double len = std::sqrt(glm::dot(rel, rel));
    const double d = len - arc.radius;
    // At the exact centre there is no direction to normalise.
    if (d >= best || len == 0.0) continue;
    best = d;
    if (normal) *normal = rel / len;
  }
  return best;
}

}  // namespace platform

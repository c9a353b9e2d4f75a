/*
 * Keeps the sixteen ball spots and answers where the cue ball may stand. A table starts from the
 * opening rack or from a list of rest positions, and Rest turns it back into such a list, leaving
 * out the balls that are down. The placing test and the search for a free head string point share
 * one rule, FreeForCueBall.
 */
#include "referee/BallTable.hpp"

#include "match/RackOrder.hpp"
#include "referee/Ruling.hpp"

namespace referee {

namespace {
using G = platform::TableGeometry;

constexpr float kMinX = static_cast<float>(G::kCentreMinX);
constexpr float kMaxX = static_cast<float>(G::kCentreMaxX);
constexpr float kMinZ = static_cast<float>(G::kCentreMinZ);
constexpr float kMaxZ = static_cast<float>(G::kCentreMaxZ);
}  // namespace

BallTable BallTable::Opening() {
  BallTable table;
  const std::array<platform::TableSpot, 15> rack = G::RackSpots();
  for (std::size_t i = 0; i < rack.size(); ++i) {
    const auto [color, kind] = match::kRackOrder[i];
    table[Ruling::BallIndex(color, kind)] = {
        .onTable = true, .x = static_cast<float>(rack[i].x), .z = static_cast<float>(rack[i].z)};
  }
  table[kCueBall] = {.onTable = true, .x = static_cast<float>(G::kHeadSpotX), .z = static_cast<float>(G::kSpotZ)};
  return table;
}

match::BallColor BallTable::ColorOf(std::int32_t ball) {
  if (ball == kCueBall) return match::BallColor::white;
  if (ball == kBlack) return match::BallColor::black;
  // A group ball's index is twice its colour plus its kind, so ball 5 has colour value 2 and kind
  // value 1.
  return static_cast<match::BallColor>(ball / 2);
}

match::BallKind BallTable::KindOf(std::int32_t ball) {
  return ball < kBlack ? static_cast<match::BallKind>(ball % 2) : match::BallKind::solid;
}

bool BallTable::FreeForCueBall(float x, float z) const {
  // Written as a negated "inside" test so that NaN, which fails every comparison, is refused too.
  if (!(x >= kMinX && x <= kMaxX && z >= kMinZ && z <= kMaxZ)) return false;
  const float touch = 2.0f * kRadius;
  // The loop stops before the cue ball, which therefore never blocks its own placement.
  for (std::int32_t ball = 0; ball < kCueBall; ++ball) {
    const BallSpot& spot = spots[static_cast<std::size_t>(ball)];
    const float dx = spot.x - x;
    const float dz = spot.z - z;
    if (spot.onTable && dx * dx + dz * dz < touch * touch) return false;
  }
  return true;
}

void BallTable::PutBackCueBall() {
  const auto headX = static_cast<float>(G::kHeadSpotX);
  const auto spotZ = static_cast<float>(G::kSpotZ);
  BallSpot& cue = spots[kCueBall];
  cue = {.onTable = true, .x = headX, .z = spotZ};
  // Along the head string, alternately either side of the spot, a quarter of a ball at a time.
  const float step = 0.5f * kRadius;
  // The offsets run +1, -1, +2, -2 steps and so on, so the nearest points are tried first. The
  // bound on k ends the search after 63 moves, at 32 steps or 16 radii out.
  for (int k = 1; !FreeForCueBall(cue.x, cue.z) && k < 64; ++k) {
    const int stepsOut = (k + 1) / 2;
    const float offset = static_cast<float>(stepsOut) * step * (k % 2 == 1 ? 1.0f : -1.0f);
    cue.z = spotZ + offset;
  }
}

std::vector<BallRest> BallTable::Rest() const {
  std::vector<BallRest> rest;
  for (std::int32_t ball = 0; ball < kBalls; ++ball) {
    const BallSpot& spot = spots[static_cast<std::size_t>(ball)];
    if (spot.onTable) rest.push_back({.index = ball, .position = {spot.x, kRestY, spot.z}});
  }
  return rest;
}

BallTable BallTable::FromRest(const std::vector<BallRest>& rest) {
  BallTable table;
  // A spot counts as on the table by default, so all are cleared before the listed balls are set.
  for (BallSpot& spot : table.spots) spot.onTable = false;
  for (const BallRest& ball : rest) {
    // Indexes outside 0 to 15 are skipped, and a ball listed twice keeps its last position.
    if (ball.index >= 0 && ball.index < kBalls)
      table[ball.index] = {.onTable = true, .x = ball.position.x, .z = ball.position.z};
  }
  return table;
}

}  // namespace referee

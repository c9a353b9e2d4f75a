#include "ai/ShotGenerator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace ai {

namespace {
using glm::dvec2;

// A ball starting at v (sliding, no spin) covers about this many units per v squared before it
// stops: 12 / (49 mu_s g) sliding, then (5/7)^2 / (2 mu_r g) rolling.
constexpr double kTravelPerSpeedSquared = 0.52;
constexpr double kPocketMargin = 0.6;
// The hardest shot planned outside the break (5.7 m/s, a firm power shot): harder ones scatter
// the table, and the black with it, for little a level could plan on.
constexpr double kHardestPlay = 30.0;
constexpr std::array<double, 3> kPotSpeedMargins{1.15, 1.6, 2.3};
constexpr std::array<double, 2> kBankSpeedMargins{1.7, 2.6};
constexpr int kBankScanSteps = 5;
constexpr double kBankScanPitch = 0.08;
constexpr double kBankScanMargin = 2.1;
// The run after the cushion counts this much more, for the speed the cushion takes.
constexpr double kBankCushionLoss = 1.3;
constexpr std::array<double, 3> kKickShifts{-0.06, 0.0, 0.06};
// The break's heading off the apex's centre (1.2°, radians), centre ball. A full hit at a break's
// speed throws the cue ball back up the table off the packed rack, across the side pockets and
// into the head corners; this one, about three quarters of the apex, sends it to the side cushion
// and back into the rack's flank, which takes its pace. An unsteady arm still scatters its hit
// over the window, and centre ball keeps the tip's unsteadiness out of it.
constexpr double kBreakOffset = 1.2 * std::numbers::pi / 180.0;
constexpr std::array<double, 3> kSafetyHits{0.0, -0.5, 0.5};  // share of a ball's width off centre
constexpr std::array<double, 2> kSafetySpeedMargins{1.1, 1.6};
constexpr double kThrowProbe = 0.002;
constexpr double kLargestThrowCorrection = 0.06;
constexpr double kBankEaseShare = 0.7;
constexpr double kKickEaseShare = 0.4;
constexpr double kSafetyEase = 0.05;

double Heading(dvec2 v) { return std::atan2(v.y, v.x); }

double WrapAngle(double a) {
  while (a > std::numbers::pi) a -= 2.0 * std::numbers::pi;
  while (a < -std::numbers::pi) a += 2.0 * std::numbers::pi;
  return a;
}

dvec2 Unit(dvec2 v) {
  const double length = glm::length(v);
  return length > 0.0 ? v / length : dvec2(0.0);
}

double SpeedToTravel(double distance) { return std::sqrt(std::max(distance, 0.0) / kTravelPerSpeedSquared); }

dvec2 Along(const CushionLine& line) { return {-line.normal.y, line.normal.x}; }
}  // namespace

ShotGenerator::ShotGenerator(const TableState& tableState, const PotGeometry& potGeometry,
                             const ShotSimulator& shotSimulator, const LevelSettings& settings)
    : state(tableState), geometry(potGeometry), simulator(shotSimulator), level(settings) {}

glm::dvec2 ShotGenerator::Cue() const { return state.balls[static_cast<std::size_t>(state.CueIndex())].position; }

double ShotGenerator::PotSpeed(const PotLine& line) {
  const double objectSpeed = SpeedToTravel(line.objectDistance + kPocketMargin);
  const double impactSpeed = objectSpeed / (0.975 * std::max(line.cutCosine, 0.2));
  return std::sqrt(impactSpeed * impactSpeed + line.cueDistance / kTravelPerSpeedSquared);
}

std::vector<Candidate> ShotGenerator::Generate() const {
  std::vector<Candidate> candidates;
  if (state.CueIndex() < 0) return candidates;
  if (IsBreak()) {
    AddBreak(candidates);
    return candidates;
  }
  const std::vector<PotLine> lines =
      geometry.DirectPots(state.balls, Cue(), [&](std::size_t i) { return state.IsTarget(i); });
  AddPots(candidates, lines);
  if (lines.empty()) {
    AddBanks(candidates);
    AddKicks(candidates);
  }
  if (lines.empty() || lines.front().ease < kSafetyBelow) AddSafeties(candidates);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.ease > b.ease; });
  if (candidates.size() > static_cast<std::size_t>(level.maxCandidates))
    candidates.resize(static_cast<std::size_t>(level.maxCandidates));
  return candidates;
}

// The object ball leaves a little off the ghost-ball line (throw): find the heading whose
// departure on the solver points at the pocket, by Newton steps on a measured slope.
double ShotGenerator::CorrectedHeading(const PotLine& line, double speed) const {
  const double plain = Heading(line.ghost - Cue());
  const dvec2 object = state.balls[static_cast<std::size_t>(line.target)].position;
  const double wanted = Heading(geometry.Pockets()[static_cast<std::size_t>(line.pocket)] - object);
  const std::optional<double> at = simulator.DepartureHeading({plain, speed}, line.target);
  const std::optional<double> probe = simulator.DepartureHeading({plain + kThrowProbe, speed}, line.target);
  if (!at || !probe) return plain;
  const double slope = WrapAngle(*probe - *at) / kThrowProbe;
  if (std::abs(slope) < 1e-3) return plain;
  const double correction =
      std::clamp(WrapAngle(wanted - *at) / slope, -kLargestThrowCorrection, kLargestThrowCorrection);
  return plain + correction;
}

void ShotGenerator::AddPots(std::vector<Candidate>& into, const std::vector<PotLine>& lines) const {
  for (const PotLine& line : lines) {
    const double base = PotSpeed(line);
    for (const double margin : kPotSpeedMargins) {
      const double speed = std::min(base * margin, kHardestPlay);
      into.push_back({{CorrectedHeading(line, speed), speed}, ShotKind::Pot, line.target, line.pocket, line.ease});
      if (speed == kHardestPlay) break;
    }
  }
}

// The object ball off one cushion into a pocket: aimed at the pocket's mirror image, shifted
// along the cushion because a real rebound is not a mirror's. Which shifts go in is the solver's
// to say: each line is tried once at each shift, and kept, at its middle working shift, only if
// some go in; the more that do, the easier the bank.
void ShotGenerator::AddBanks(std::vector<Candidate>& into) const {
  for (std::size_t t = 0; t < state.balls.size(); ++t) {
    if (!state.IsTarget(t)) continue;
    for (std::size_t p = 0; p < geometry.Pockets().size(); ++p) {
      for (const CushionLine& cushion : geometry.Cushions())
        AddBank(into, static_cast<int>(t), static_cast<int>(p), cushion);
    }
  }
}

void ShotGenerator::AddBank(std::vector<Candidate>& into, int target, int pocket, const CushionLine& cushion) const {
  std::vector<PotLine> working;
  int tried = 0;
  for (int k = -kBankScanSteps; k <= kBankScanSteps; ++k) {
    const std::optional<PotLine> line = BankLine(target, pocket, cushion, k * kBankScanPitch);
    if (!line) continue;
    ++tried;
    const ShotOutcome outcome =
        simulator.Run({Heading(line->ghost - Cue()), std::min(PotSpeed(*line) * kBankScanMargin, kHardestPlay)});
    if (outcome.pocketed[static_cast<std::size_t>(target)] &&
        !outcome.pocketed[static_cast<std::size_t>(state.CueIndex())])
      working.push_back(*line);
  }
  if (working.empty()) return;
  const PotLine& line = working[working.size() / 2];
  const double ease = kBankEaseShare * static_cast<double>(working.size()) / tried * line.cutCosine /
                      (1.0 + 0.1 * (line.cueDistance + line.objectDistance));
  for (const double margin : kBankSpeedMargins) {
    into.push_back({{Heading(line.ghost - Cue()), std::min(PotSpeed(line) * margin, kHardestPlay)},
                    ShotKind::Bank,
                    target,
                    pocket,
                    ease});
  }
}

std::optional<PotLine> ShotGenerator::BankLine(int target, int pocket, const CushionLine& cushion, double shift) const {
  const dvec2 cue = Cue();
  const int cueIndex = state.CueIndex();
  const dvec2 object = state.balls[static_cast<std::size_t>(target)].position;
  const dvec2 hole = geometry.Pockets()[static_cast<std::size_t>(pocket)];
  const dvec2 image = PotGeometry::Mirror(hole, cushion) + Along(cushion) * shift;
  const dvec2 bounce = PotGeometry::Crossing(object, image, cushion);
  if (bounce == object || !geometry.PocketTakes(static_cast<std::size_t>(pocket), hole - bounce)) return std::nullopt;
  if (!PotGeometry::PathClear(state.balls, object, bounce, target, cueIndex) ||
      !PotGeometry::PathClear(state.balls, bounce, hole, target, cueIndex))
    return std::nullopt;
  const dvec2 ghost = object - Unit(image - object) * PotGeometry::kBallDiameter;
  const double cutCosine = glm::dot(Unit(ghost - cue), Unit(image - object));
  if (cutCosine < std::cos(level.cutLimitDegrees * std::numbers::pi / 180.0) ||
      !PotGeometry::PathClear(state.balls, cue, ghost, target, cueIndex))
    return std::nullopt;
  return PotLine{target,
                 pocket,
                 ghost,
                 cutCosine,
                 glm::length(ghost - cue),
                 glm::length(bounce - object) + kBankCushionLoss * glm::length(hole - bounce)};
}

// The cue ball off one cushion onto the ghost-ball spot of a pot.
void ShotGenerator::AddKicks(std::vector<Candidate>& into) const {
  const dvec2 cue = Cue();
  const int cueIndex = state.CueIndex();
  for (std::size_t t = 0; t < state.balls.size(); ++t) {
    if (!state.IsTarget(t)) continue;
    const int target = static_cast<int>(t);
    for (std::size_t p = 0; p < geometry.Pockets().size(); ++p) {
      const dvec2 object = state.balls[t].position;
      if (!geometry.PocketTakes(p, geometry.Pockets()[p] - object) ||
          !PotGeometry::PathClear(state.balls, object, geometry.Pockets()[p], target, cueIndex))
        continue;
      const PotLine direct = geometry.Line(state.balls, cue, t, p);
      for (const CushionLine& cushion : geometry.Cushions()) {
        for (const double shift : kKickShifts) {
          const dvec2 image = PotGeometry::Mirror(direct.ghost, cushion) + Along(cushion) * shift;
          const dvec2 bounce = PotGeometry::Crossing(cue, image, cushion);
          if (bounce == cue || !PotGeometry::PathClear(state.balls, cue, bounce, target, cueIndex) ||
              !PotGeometry::PathClear(state.balls, bounce, direct.ghost, target, cueIndex))
            continue;
          const double cutCosine = glm::dot(Unit(direct.ghost - bounce), Unit(geometry.Pockets()[p] - object));
          if (cutCosine < std::cos(level.cutLimitDegrees * std::numbers::pi / 180.0)) continue;
          PotLine line = direct;
          line.cutCosine = cutCosine;
          line.cueDistance = 1.3 * (glm::length(bounce - cue) + glm::length(direct.ghost - bounce));
          const double ease = kKickEaseShare * cutCosine / (1.0 + 0.1 * (line.cueDistance + line.objectDistance));
          into.push_back({{Heading(bounce - cue), std::min(PotSpeed(line) * 1.3, kHardestPlay)},
                          ShotKind::Kick,
                          target,
                          static_cast<int>(p),
                          ease});
        }
      }
    }
  }
}

// Soft touches on each target, full and half-ball either side: the evaluation keeps the one that
// leaves the opponent least.
void ShotGenerator::AddSafeties(std::vector<Candidate>& into) const {
  const dvec2 cue = Cue();
  const int cueIndex = state.CueIndex();
  for (std::size_t t = 0; t < state.balls.size(); ++t) {
    if (!state.IsTarget(t)) continue;
    const dvec2 object = state.balls[t].position;
    const double distance = glm::length(object - cue);
    if (distance <= PotGeometry::kBallDiameter ||
        !PotGeometry::PathClear(state.balls, cue, object, static_cast<int>(t), cueIndex))
      continue;
    for (const double hit : kSafetyHits) {
      const double heading = Heading(object - cue) + std::asin(hit * PotGeometry::kBallDiameter / distance);
      for (const double margin : kSafetySpeedMargins) {
        const double speed = std::min(SpeedToTravel(distance + 1.5) * margin, kHardestPlay);
        into.push_back({{heading, speed}, ShotKind::Safety, static_cast<int>(t), -1, kSafetyEase});
      }
    }
  }
}

bool ShotGenerator::IsBreak() const {
  const auto objectBalls = std::count_if(state.balls.begin(), state.balls.end(),
                                         [](const PlanBall& ball) { return ball.role != BallRole::Cue; });
  return state.groupsOpen && objectBalls == kRackSize;
}

// Full power into the front of the rack, on the apex's side that keeps the cue ball up.
void ShotGenerator::AddBreak(std::vector<Candidate>& into) const {
  const dvec2 cue = Cue();
  std::size_t apex = 0;
  double nearest = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < state.balls.size(); ++i) {
    if (state.balls[i].role == BallRole::Cue) continue;
    const double distance = glm::length(state.balls[i].position - cue);
    if (distance < nearest) {
      nearest = distance;
      apex = i;
    }
  }
  const double toApex = Heading(state.balls[apex].position - cue);
  into.push_back(
      {{.heading = toApex + kBreakOffset, .speed = Shot::kMaxSpeed}, ShotKind::Break, static_cast<int>(apex), -1, 1.0});
}

}  // namespace ai

/*
 * Chooses the computer's shot by trying candidates on a simulated table and ranking them by value.
 * PlanFrom runs the whole chain: generate, evaluate, try other tips, confirm the leaders, look one
 * shot ahead, and sort again after each stage that changes values. With the ball in hand, quick
 * plans first pick a spot for the cue ball and a full plan follows from there. Plan finally adds
 * the arm's noise, keeping the shot as meant beside the shot as played. Level and seed are the
 * planner's only state, and planning leaves both unchanged.
 */
#include "ai/ComputerPlanner.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "ai/PotGeometry.hpp"
#include "ai/ShotEvaluator.hpp"
#include "ai/ShotNoise.hpp"
#include "ai/ShotSimulator.hpp"
#include "platform/physics/solver/CueStrike.hpp"

namespace ai {

namespace {
using glm::dvec2;

// Mixed into the seed so that the noise of the shot really played, and that of the look-ahead
// plan, start from other seeds than the evaluation of the candidates.
constexpr std::uint64_t kPlaySeed = 0xC0FFEE5EEDULL;
constexpr std::uint64_t kNextShotSeed = 0x5EC04D5407ULL;
// Distances behind the contact point and turns in radians (0.26 is about 15 degrees) at which the
// cue ball is tried: six spots for each line from a target to a pocket.
constexpr std::array<double, 2> kPlacementBacks{0.9, 1.6};
constexpr std::array<double, 3> kPlacementAngles{0.0, -0.26, 0.26};
constexpr double kPlacementSpacing = 0.3;
constexpr double kPlacementClearance = 0.02;
// Without any shot to try, a firm full hit on the nearest target keeps the match moving.
constexpr double kFallbackSpeed = 12.0;

dvec2 Rotated(dvec2 v, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// A cheaper version of a level for plans made inside another plan. Halving stops at a floor, so 12
// samples become 6 but 5 become 3. The arm's noise stays as it was, and the zero look-ahead is
// what keeps PlanFrom and NextPotChance from calling each other without end.
LevelSettings Lighter(LevelSettings settings) {
  settings.samples = std::max(3, settings.samples / 2);
  settings.maxCandidates = std::max(4, settings.maxCandidates / 2);
  settings.lookahead = 0;
  return settings;
}

// Strictly greater, as a sort requires; with the stable sorts, equal shots keep their earlier
// order.
bool Better(const Evaluation& a, const Evaluation& b) { return a.value > b.value; }

// Where the tip may strike for position: follow, draw, and side either way. The cue is turned
// back by the side's squirt, so the ball still leaves on the pot's line.
constexpr double kTipMargin = 0.15;
constexpr std::size_t kFinalists = 3;
constexpr std::array<std::array<double, 2>, 4> kPositionTips{{{0.0, 0.3}, {0.0, -0.35}, {-0.3, 0.0}, {0.3, 0.0}}};

// The best shot once more with each tip: kept when it does clearly better on the solver (a few
// noisy runs flatter a spun shot as often as a plain one).
void TryTips(const ShotEvaluator& evaluator, std::size_t firstIndex, std::vector<Evaluation>& evaluations) {
  if (evaluations.front().candidate.kind == ShotKind::Break) return;
  const platform::CueStrike strike(PotGeometry::kBallRadius);
  // A copy, because push_back below may move the vector's elements.
  const Evaluation plain = evaluations.front();
  // Numbering goes on after the candidates, so that no evaluation shares an index: with 10
  // candidates the tips take 10 to 13.
  std::uint64_t index = firstIndex;
  for (const auto& [tipX, tipY] : kPositionTips) {
    Candidate tipped = plain.candidate;
    tipped.shot.tipX = tipX;
    tipped.shot.tipY = tipY;
    tipped.shot.heading -= strike.SquirtAngle(tipX);
    const Evaluation spun = evaluator.Evaluate(tipped, index++);
    // With a plain value of 0.60 a spun shot at 0.70 is turned away and one at 0.80 is kept,
    // provided that it wins or pots at least as often.
    if (spun.value > plain.value + kTipMargin && spun.wins + spun.pots >= plain.wins + plain.pots)
      evaluations.push_back(spun);
  }
  std::stable_sort(evaluations.begin(), evaluations.end(), Better);
}

// The few best once more: a handful of noisy runs can miss a black that drops one time in ten,
// and the black decides the match.
void ConfirmFinalists(const ShotEvaluator& evaluator, std::vector<Evaluation>& evaluations) {
  const std::size_t finalists = std::min(evaluations.size(), kFinalists);
  for (std::size_t i = 0; i < finalists; ++i) evaluator.Confirm(evaluations[i], i);
  // The whole list is sorted, not just the finalists, so one that did worse on confirmation can
  // fall behind shots that were not run again.
  std::stable_sort(evaluations.begin(), evaluations.end(), Better);
}

// Gives the index of the ball whose centre is closest to the cue ball's, or -1 when none
// qualifies. The cue ball must be on the table, since its index is used unchecked; PlanFrom
// returns early without one.
int Nearest(const TableState& state, bool targetsOnly) {
  const int cue = state.CueIndex();
  const dvec2 from = state.balls[static_cast<std::size_t>(cue)].position;
  int nearest = -1;
  double best = 1e9;
  for (std::size_t i = 0; i < state.balls.size(); ++i) {
    if (static_cast<int>(i) == cue || (targetsOnly && !state.IsTarget(i))) continue;
    const double distance = glm::length(state.balls[i].position - from);
    if (distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

// Prefers a target, then takes any other ball, and with the cue ball alone plays along heading 0.
// The heading runs from centre to centre in radians: a ball one unit right and one up gives about
// 0.785.
Candidate Fallback(const TableState& state) {
  const int target = Nearest(state, true) >= 0 ? Nearest(state, true) : Nearest(state, false);
  if (target < 0) return {{0.0, kFallbackSpeed}, ShotKind::Safety};
  const dvec2 to = state.balls[static_cast<std::size_t>(target)].position -
                   state.balls[static_cast<std::size_t>(state.CueIndex())].position;
  return {{std::atan2(to.y, to.x), kFallbackSpeed}, ShotKind::Safety, target};
}
}  // namespace

ComputerPlanner::ComputerPlanner(AILevel aiLevel, std::uint64_t planSeed)
    : ComputerPlanner(AILevels::Settings(aiLevel), planSeed) {}

ComputerPlanner::ComputerPlanner(const LevelSettings& settings, std::uint64_t planSeed)
    : level(settings), seed(planSeed) {}

PlannedShot ComputerPlanner::Plan(const TableState& state) const {
  PlannedShot plan = state.ballInHand ? PlanInHand(state) : PlanFrom(state, level);
  ShotNoise hand(seed ^ kPlaySeed);
  plan.played = hand.Perturb(plan.meant, level);
  return plan;
}

PlannedShot ComputerPlanner::PlanFrom(const TableState& state, const LevelSettings& settings) const {
  PlannedShot plan;
  if (state.CueIndex() < 0) return plan;
  const ShotSimulator simulator(state);
  const PotGeometry geometry(simulator.Table(), simulator.NoseOffset(), settings.cutLimitDegrees);
  const ShotEvaluator evaluator(state, geometry, simulator, settings, seed);
  std::vector<Candidate> candidates = ShotGenerator(state, geometry, simulator, settings).Generate();
  // Guarantees at least one evaluation, which the calls to front() below and in TryTips rely on.
  if (candidates.empty()) candidates.push_back(Fallback(state));
  std::vector<Evaluation> evaluations;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    evaluations.push_back(evaluator.Evaluate(candidates[i], i));
    const Evaluation& last = evaluations.back();
    // Stops the search early at a shot that never fouled, always potted and left an easy next shot
    // on average; eight pots with a leave sum of 6.4 average 0.8. The pots test comes before the
    // division to keep a zero out of it.
    if (last.fouls == 0 && last.PotChance() == 1.0 && last.pots > 0 && last.leaveSum / last.pots >= kEasyLeave) break;
  }
  std::stable_sort(evaluations.begin(), evaluations.end(), Better);
  TryTips(evaluator, candidates.size(), evaluations);
  ConfirmFinalists(evaluator, evaluations);
  const std::size_t ahead = std::min(evaluations.size(), static_cast<std::size_t>(settings.lookahead));
  for (std::size_t i = 0; i < ahead; ++i) {
    if (evaluations[i].pots == 0) continue;
    // One run without noise shows where the balls stop when the shot goes as meant. It is judged
    // into a fresh Evaluation, so the tallies of the noisy runs stay as they are. If even this run
    // pots nothing, the next shot counts as 0.
    const ShotOutcome nominal = simulator.Run(evaluations[i].candidate.shot);
    Evaluation check{.candidate = evaluations[i].candidate};
    evaluator.Judge(nominal, check);
    ShotEvaluator::UseNextShot(evaluations[i], check.pots ? NextPotChance(evaluator.After(nominal, false)) : 0.0);
  }
  std::stable_sort(evaluations.begin(), evaluations.end(), Better);
  const Evaluation& best = evaluations.front();
  plan.meant = best.candidate.shot;
  plan.kind = best.candidate.kind;
  plan.target = best.candidate.target;
  // Without a pocket, as for a safety, the index is negative and the id stays 0.
  plan.pocketId =
      best.candidate.pocket >= 0 ? simulator.Table().holes[static_cast<std::size_t>(best.candidate.pocket)].id : 0;
  plan.value = best.value;
  plan.potChance = best.PotChance();
  // Counts this simulator's runs; the look-ahead plans use simulators of their own and are not
  // added.
  plan.simulations = simulator.Runs();
  return plan;
}

// Calls PlanFrom and not Plan, so no arm noise is added and no placement is searched; only the
// chance of the pot is used.
double ComputerPlanner::NextPotChance(const TableState& next) const {
  const ComputerPlanner lighter(Lighter(level), seed ^ kNextShotSeed);
  return lighter.PlanFrom(next, lighter.level).potChance;
}

// Ball in hand: try the cue ball behind the best few pots, each with a quick plan, then plan in
// full from the spot that did best.
PlannedShot ComputerPlanner::PlanInHand(const TableState& state) const {
  TableState placed = state;
  placed.ballInHand = false;
  const std::size_t cue = static_cast<std::size_t>(state.CueIndex());
  std::optional<dvec2> bestSpot;
  double bestValue = -1e9;
  int simulations = 0;
  for (const dvec2 spot : Placements(state)) {
    placed.balls[cue].position = spot;
    const PlannedShot quick = PlanFrom(placed, Lighter(level));
    simulations += quick.simulations;
    // Strictly greater, so of equal spots the first wins, which is the easier one in the order
    // Placements gives.
    if (quick.value > bestValue) {
      bestValue = quick.value;
      bestSpot = spot;
    }
  }
  // With no usable spot the cue ball stays where the state has it and the plan carries no
  // placement.
  if (bestSpot) placed.balls[cue].position = *bestSpot;
  PlannedShot plan = PlanFrom(placed, level);
  plan.placement = bestSpot;
  plan.simulations += simulations;
  return plan;
}

std::vector<dvec2> ComputerPlanner::Placements(const TableState& state) const {
  const ShotSimulator simulator(state);
  const PotGeometry geometry(simulator.Table(), simulator.NoseOffset(), level.cutLimitDegrees);
  const int cue = state.CueIndex();
  struct Spot {
    dvec2 at;
    double ease;
  };
  std::vector<Spot> spots;
  for (std::size_t t = 0; t < state.balls.size(); ++t) {
    if (!state.IsTarget(t)) continue;
    for (std::size_t p = 0; p < geometry.Pockets().size(); ++p) {
      const dvec2 object = state.balls[t].position;
      const dvec2 pocket = geometry.Pockets()[p];
      // The cue ball is left out of the path check because it is about to be moved, and the target
      // because it is the ball that travels.
      if (!geometry.PocketTakes(p, pocket - object) ||
          !PotGeometry::PathClear(state.balls, object, pocket, static_cast<int>(t), cue))
        continue;
      const dvec2 along = glm::normalize(pocket - object);
      // Where the cue ball's centre must be at contact: one ball diameter behind the target on the
      // line to the pocket.
      const dvec2 ghost = object - along * PotGeometry::kBallDiameter;
      for (const double back : kPlacementBacks) {
        for (const double angle : kPlacementAngles) {
          const dvec2 spot = ghost - Rotated(along, angle) * back;
          // Clamping changes a spot outside the placing area, so inequality means outside; a spot
          // exactly on the edge passes.
          if (glm::clamp(spot, state.placeMin, state.placeMax) != spot || !Free(state, spot) ||
              !PotGeometry::PathClear(state.balls, spot, ghost, static_cast<int>(t), cue))
            continue;
          spots.push_back({spot, geometry.Line(state.balls, spot, t, p).ease});
        }
      }
    }
  }
  std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.ease > b.ease; });
  std::vector<dvec2> chosen;
  for (const Spot& spot : spots) {
    // Easiest first, each spot must lie away from those already chosen, so the quick plans are not
    // spent on near copies. On one line, spots 0.9 back and 15 degrees apart are about 0.23 from
    // each other, too close; at 1.6 back they are about 0.41 apart and both may stay.
    const bool apart = std::all_of(chosen.begin(), chosen.end(),
                                   [&](dvec2 c) { return glm::length(c - spot.at) > kPlacementSpacing; });
    if (apart) chosen.push_back(spot.at);
    if (chosen.size() == static_cast<std::size_t>(kPlacements)) break;
  }
  return chosen;
}

bool ComputerPlanner::Free(const TableState& state, dvec2 spot) {
  for (const PlanBall& ball : state.balls) {
    // The cue ball's present position does not matter, since it is the ball being placed.
    if (ball.role == BallRole::Cue) continue;
    if (glm::length(ball.position - spot) < PotGeometry::kBallDiameter + kPlacementClearance) return false;
  }
  return true;
}

}  // namespace ai

/*
 * Scores a candidate shot by running it several times on the solver with noise and averaging what
 * the outcomes are worth. Evaluate and Confirm pass each outcome to Judge, which adds to the
 * running counts and sums; Total then turns those into a mean, so Confirm can extend an earlier
 * result. The state, geometry and simulator are held by reference and must outlive the evaluator.
 * Judging needs a cue ball in the state, because its index is used unchecked.
 */
#include "ai/ShotEvaluator.hpp"

#include "ai/ShotNoise.hpp"

namespace ai {

namespace {
constexpr std::uint64_t kStreamSpacing = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kConfirmSpacing = 0xD1B54A32D192ED03ULL;

bool Any(const TableState& state, const ShotOutcome& outcome, BallRole role) {
  for (std::size_t i = 0; i < state.balls.size(); ++i) {
    if (state.balls[i].role == role && outcome.pocketed[i]) return true;
  }
  return false;
}

BallRole Swapped(BallRole role) {
  if (role == BallRole::Own) return BallRole::Other;
  if (role == BallRole::Other) return BallRole::Own;
  return role;
}

bool Has(const TableState& state, BallRole role) {
  for (const PlanBall& ball : state.balls) {
    if (ball.role == role) return true;
  }
  return false;
}
}  // namespace

ShotEvaluator::ShotEvaluator(const TableState& tableState, const PotGeometry& potGeometry,
                             const ShotSimulator& shotSimulator, const LevelSettings& settings, std::uint64_t noiseSeed)
    : state(tableState), geometry(potGeometry), simulator(shotSimulator), level(settings), seed(noiseSeed) {}

// Each candidate draws its noise from a stream of its own, so its value does not depend on
// which candidates were looked at before it.
Evaluation ShotEvaluator::Evaluate(const Candidate& candidate, std::uint64_t index) const {
  ShotNoise noise(seed + (index + 1) * kStreamSpacing);
  Evaluation evaluation;
  evaluation.candidate = candidate;
  for (int s = 0; s < level.samples; ++s) Judge(simulator.Run(noise.Perturb(candidate.shot, level)), evaluation);
  Total(evaluation);
  return evaluation;
}

void ShotEvaluator::Confirm(Evaluation& evaluation, std::uint64_t index) const {
  ShotNoise noise(seed ^ ((index + 1) * kConfirmSpacing));
  for (int s = 0; s < level.samples; ++s)
    Judge(simulator.Run(noise.Perturb(evaluation.candidate.shot, level)), evaluation);
  Total(evaluation);
}

void ShotEvaluator::Judge(const ShotOutcome& outcome, Evaluation& into) const {
  ++into.samples;
  const bool cueDown = outcome.pocketed[static_cast<std::size_t>(state.CueIndex())];
  // Tested before the foul, so a black that falls together with the cue ball counts as a loss, not
  // as a foul.
  if (Any(state, outcome, BallRole::Black)) {
    const bool won = state.onBlack && !cueDown && BlackInCalledPocket(outcome, into.candidate);
    if (won) ++into.wins;
    into.otherSum += won ? kWin : kLoss;
    return;
  }
  // Tested before the pot, so an own ball that drops on a foul earns nothing.
  if (cueDown || Any(state, outcome, BallRole::Other)) {
    ++into.fouls;
    into.otherSum -= kFoul;
    return;
  }
  if (!state.onBlack && Any(state, outcome, BallRole::Own)) {
    ++into.pots;
    into.leaveSum += BestEase(After(outcome, false));
    return;
  }
  // An opponent's best ease of 0.5 costs 0.8 * 0.5 = 0.4.
  into.otherSum -= kOpponentWeight * BestEase(After(outcome, true));
}

TableState ShotEvaluator::After(const ShotOutcome& outcome, bool opponent) const {
  TableState next = state;
  next.balls.clear();
  next.ballInHand = false;
  for (std::size_t i = 0; i < state.balls.size(); ++i) {
    if (outcome.pocketed[i]) continue;
    PlanBall ball = state.balls[i];
    ball.position = outcome.positions[i];
    // Roles are relative to whoever plays next; while the groups are open there is nothing to
    // swap.
    if (opponent && !state.groupsOpen) ball.role = Swapped(ball.role);
    next.balls.push_back(ball);
  }
  if (opponent) {
    next.onBlack = state.opponentOnBlack;
    next.opponentOnBlack = state.onBlack;
  }
  // Must follow the swap and the removal of pocketed balls, so that it looks at what the next
  // player has left.
  if (!state.groupsOpen && !Has(next, BallRole::Own)) next.onBlack = true;
  return next;
}

bool ShotEvaluator::BlackInCalledPocket(const ShotOutcome& outcome, const Candidate& candidate) const {
  if (candidate.pocket < 0) return true;
  // The candidate holds an index, while the outcome records pocket ids.
  const int called = simulator.Table().holes[static_cast<std::size_t>(candidate.pocket)].id;
  for (std::size_t i = 0; i < state.balls.size(); ++i) {
    if (state.balls[i].role == BallRole::Black) return outcome.pockets[i] == called;
  }
  return false;
}

double ShotEvaluator::BestEase(const TableState& view) const {
  const int cue = view.CueIndex();
  if (cue < 0) return 1.0;
  return geometry.BestEase(view.balls, view.balls[static_cast<std::size_t>(cue)].position,
                           [&](std::size_t i) { return view.IsTarget(i); });
}

void ShotEvaluator::Total(Evaluation& evaluation) {
  if (evaluation.samples == 0) return;
  // With four samples, three pots whose leaves sum to 1.5 and a miss of -0.4 give (3 + 0.6 * 1.5 -
  // 0.4) / 4 = 0.875.
  evaluation.value = (evaluation.pots + kLeaveWeight * evaluation.leaveSum + evaluation.otherSum) / evaluation.samples;
}

void ShotEvaluator::UseNextShot(Evaluation& evaluation, double nextPotChance) {
  // Overwrites the summed eases, so a later Confirm would mix eases into this figure.
  evaluation.leaveSum = evaluation.pots * nextPotChance;
  Total(evaluation);
}

}  // namespace ai

#pragma once
// Judges a candidate the way the level would play it: several runs on the solver, each with the
// level's noise, each outcome valued by the match's rules: a ball of the group down without a
// foul is worth one plus how easy the next pot from the cue ball's spot is; a foul (the cue ball
// or an opponent's ball down) costs the opponent's ball in hand; a miss costs how easy the
// opponent's best pot is; the black decides the match.
#include <cstdint>

#include "ai/AILevels.hpp"
#include "ai/PotGeometry.hpp"
#include "ai/ShotGenerator.hpp"
#include "ai/ShotSimulator.hpp"
#include "ai/TableState.hpp"

namespace ai {

struct Evaluation {
  Candidate candidate;
  int samples = 0;
  int pots = 0;  // own balls down, no foul, match not decided
  int wins = 0;
  int fouls = 0;
  double leaveSum = 0.0;  // over the pots: ease of the next shot
  double otherSum = 0.0;  // over every other sample: its value
  double value = 0.0;

  double PotChance() const { return samples ? static_cast<double>(pots + wins) / samples : 0.0; }
  double FoulChance() const { return samples ? static_cast<double>(fouls) / samples : 0.0; }
};

class ShotEvaluator {
 public:
  static constexpr double kWin = 3.0;
  static constexpr double kLoss = -5.0;
  static constexpr double kFoul = 1.0;
  static constexpr double kLeaveWeight = 0.6;
  static constexpr double kOpponentWeight = 0.8;

  ShotEvaluator(const TableState& state, const PotGeometry& geometry, const ShotSimulator& simulator,
                const LevelSettings& level, std::uint64_t seed);

  Evaluation Evaluate(const Candidate& candidate, std::uint64_t index) const;
  // More noisy runs of an evaluated candidate, from a stream of their own, added to its figures.
  void Confirm(Evaluation& evaluation, std::uint64_t index) const;
  // Valued again with the next pot's chance (planned by the caller) in place of its ease.
  static void UseNextShot(Evaluation& evaluation, double nextPotChance);
  // The table after a shot, seen by the shooter (pocketed balls gone, the cue ball where it
  // stopped) or by the opponent.
  TableState After(const ShotOutcome& outcome, bool opponent) const;
  void Judge(const ShotOutcome& outcome, Evaluation& into) const;

 private:
  static void Total(Evaluation& evaluation);
  // The black went where the shot calls it: the candidate's pocket, or anywhere for a shot that
  // names none.
  bool BlackInCalledPocket(const ShotOutcome& outcome, const Candidate& candidate) const;
  double BestEase(const TableState& view) const;

  const TableState& state;
  const PotGeometry& geometry;
  const ShotSimulator& simulator;
  LevelSettings level;
  std::uint64_t seed = 0;
};

}  // namespace ai

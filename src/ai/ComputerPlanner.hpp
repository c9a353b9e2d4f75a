#pragma once
// The computer's thinking at a planning level: it generates the shots worth trying, values each
// on the solver with the level's noise, looks one shot further at Pro, places the cue ball when
// it has ball in hand, and returns the shot as the level plays it (its noise applied). Works on
// a plain copy of the table; the same position, level and seed always give the same shot.
#include <cstdint>
#include <optional>

#include "ai/AILevels.hpp"
#include "ai/ShotGenerator.hpp"
#include "ai/TableState.hpp"

namespace ai {

struct PlannedShot {
  Shot meant;
  Shot played;
  std::optional<glm::dvec2> placement;  // where to put a cue ball in hand
  ShotKind kind = ShotKind::Pot;
  int target = -1;   // index into the state's balls
  int pocketId = 0;  // the pocket planned for, 1-6; 0 for none
  double value = 0.0;
  double potChance = 0.0;
  int simulations = 0;
};

class ComputerPlanner {
 public:
  // A shot this sure, with a fair next shot, ends the search at once.
  static constexpr double kEasyLeave = 0.35;
  static constexpr int kPlacements = 3;

  ComputerPlanner(AILevel level, std::uint64_t seed);
  ComputerPlanner(const LevelSettings& settings, std::uint64_t seed);

  PlannedShot Plan(const TableState& state) const;

 private:
  PlannedShot PlanFrom(const TableState& state, const LevelSettings& settings) const;
  PlannedShot PlanInHand(const TableState& state) const;
  std::vector<glm::dvec2> Placements(const TableState& state) const;
  double NextPotChance(const TableState& next) const;
  static bool Free(const TableState& state, glm::dvec2 spot);

  LevelSettings level;
  std::uint64_t seed = 0;
};

}  // namespace ai

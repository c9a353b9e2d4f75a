#pragma once
// Plays shots on a private copy of the table with the billiards solver, exactly as the device
// would move the balls, and reports where everything ends. Built once per position; every run
// starts again from that position.
#include <optional>
#include <vector>

#include "ai/Shot.hpp"
#include "ai/TableState.hpp"
#include "platform/physics/solver/BilliardsSolver.hpp"

namespace ai {

struct ShotOutcome {
  std::vector<glm::dvec2> positions;  // where each ball of the state ends
  std::vector<bool> pocketed;
  std::vector<int> pockets;  // the pocket each ball fell into, 1-6; 0 for none
  int firstHit = -1;         // the first ball the cue ball touched
};

class ShotSimulator {
 public:
  // Simulated time after which a shot counts as over whatever still creeps.
  static constexpr double kLongestShot = 20.0;

  explicit ShotSimulator(const TableState& state);

  ShotOutcome Run(const Shot& shot) const;
  // The heading (radians) in which `target` leaves its first contact with the cue ball, or
  // nothing when the cue ball touches another ball first or none at all.
  std::optional<double> DepartureHeading(const Shot& shot, int target) const;
  // Runs so far, for the thinking budget.
  int Runs() const { return runs; }
  const platform::TableShape& Table() const { return start.Table(); }
  double NoseOffset() const;

 private:
  platform::BilliardsSolver Launched(const Shot& shot) const;
  static int FirstHit(const platform::BilliardsSolver& solver, int cue);

  platform::BilliardsSolver start;
  int cue = -1;
  mutable int runs = 0;
};

}  // namespace ai

#pragma once
// The billiards solver: balls on a table, moved by closed-form motion between events. An event is
// a ball-ball impact, a cushion or jaw impact, a ball's centre reaching a hole, or a change of a
// ball's motion state; events are found by their exact time and handled one at a time in time
// order, so no ball passes through another or a cushion at any speed. Play runs in fixed steps
// with the frame time accumulated, so a shot's result depends on the shot alone, not on the frame
// rate. Pure and deterministic: same state and steps, bit-identical results.
#include <cstdint>
#include <vector>

#include "platform/physics/solver/BallImpact.hpp"
#include "platform/physics/solver/BallKinematics.hpp"
#include "platform/physics/solver/CushionImpact.hpp"
#include "platform/physics/solver/TableShape.hpp"

namespace platform {

struct SolverImpact {
  int a = -1;
  int b = -1;  // -1: a cushion or jaw
  ImpactResult result;
};

// A ball that fell through a hole: its index and the hole's id.
struct SolverPot {
  int ball = -1;
  int pocket = 0;
};

struct SolverStats {
  std::uint64_t segments = 0;  // plans: stretches searched for events at once
  std::uint64_t ballImpacts = 0;
  std::uint64_t cushionImpacts = 0;
  std::uint64_t stateChanges = 0;
  std::uint64_t pocketed = 0;
  // Instants whose events ran past the cap and were let go.
  std::uint64_t cappedInstants = 0;
};

class BilliardsSolver {
 public:
  // Longest stretch planned without looking for events again. A plan runs on across steps until
  // it ends, an event or state change comes, or a ball is written from outside.
  static constexpr double kMaxSegment = 1.0 / 60.0;
  // The fixed step of play. Events inside a step keep their exact times.
  static constexpr double kStep = 1.0 / 240.0;

  explicit BilliardsSolver(BallPhysics physics = {});

  // Adds a ball (its state classified from its velocities) and returns its index; the index of a
  // removed ball is given out again.
  int AddBall(SolverBall ball);
  void RemoveBall(int index);
  const SolverBall& Ball(int index) const { return balls[static_cast<std::size_t>(index)]; }
  // For writing a ball from outside (call Reclassify after changing its motion).
  SolverBall& Edit(int index) {
    planned = false;
    return balls[static_cast<std::size_t>(index)];
  }
  // The rotation the ball turned through since last taken (for its drawn orientation).
  glm::dvec3 TakeTurn(int index);
  int BallCount() const { return static_cast<int>(balls.size()); }
  // Call after writing a ball's position or velocities from outside.
  void Reclassify(int index);

  void SetTableEnabled(bool on);
  bool TableEnabled() const { return tableEnabled; }
  const TableShape& Table() const { return table; }
  const BallPhysics& Physics() const { return physics; }

  // Adds frame time and returns how many whole fixed steps are now due; the rest waits for the
  // next frame. A caller that delivers notices between steps runs them itself with Step.
  int Accumulate(double frameTime);
  void Step() { Simulate(kStep); }
  // Accumulates the frame time and runs the steps due.
  void Advance(double frameTime);
  // Exactly dt of motion, outside the fixed-step clock: for measuring the model's figures.
  void Simulate(double dt);
  // Frame time waiting for the next step, from 0 up to kStep.
  double Pending() const { return pending; }
  bool AtRest() const;
  double Energy() const;

  // Impacts since the last ClearImpacts, in the order they happened.
  const std::vector<SolverImpact>& Impacts() const { return impacts; }
  void ClearImpacts() { impacts.clear(); }
  // Balls that fell through a hole since the last ClearPots, in the order they fell.
  const std::vector<SolverPot>& Pots() const { return pots; }
  void ClearPots() { pots.clear(); }
  const SolverStats& Stats() const { return stats; }

  bool BallsTouch(int a, int b) const;
  // Whether the ball touches a cushion or jaw, with the contact's normal (towards the ball).
  bool TouchesCushion(int index, glm::dvec3* normal) const;

 private:
  enum class EventKind : std::uint8_t { None, Ball, Face, Arc, Hole };
  struct Event {
    double time = 0.0;
    EventKind kind = EventKind::None;
    int a = -1;
    int other = -1;
  };

  bool Collides(const SolverBall& ball) const;
  void MakePlan();
  void FinishPlan();
  void Prepare();
  void MeasureReaches(double horizon);
  // The first event in the horizon later than `after` (events up to it are let go).
  Event FirstEvent(double horizon, double after) const;
  void PairEvent(int i, int j, double after, Event& best) const;
  void FirstTableEvent(int i, double after, Event& best) const;
  // Keeps the earlier of best and event, if event is later than `after`.
  static void Offer(Event& best, const Event& event, double after);
  bool FarFromTable(const SolverBall& ball, double reach) const;
  void Handle(const Event& event);
  void CaptureIfOverHole(SolverBall& ball);
  void Capture(SolverBall& ball, const PocketHole& hole);

  BallPhysics physics;
  BallKinematics kinematics{physics};
  BallImpact ballImpact{physics};
  CushionImpact cushionImpact{physics};
  TableShape table;
  double noseOffset = 0.0;
  double pending = 0.0;
  bool tableEnabled = true;
  // The current plan: time until it ends, and the event that ends it, if any.
  bool planned = false;
  double planLeft = 0.0;
  Event plannedEvent;
  int instantEvents = 0;
  std::vector<SolverBall> balls;
  // Per segment: each ball's next change, acceleration and how far it can travel.
  std::vector<BallChange> changes;
  std::vector<glm::dvec3> accelerations;
  std::vector<double> reaches;
  std::vector<std::uint8_t> moves;
  std::vector<int> moving;
  std::vector<SolverImpact> impacts;
  std::vector<SolverPot> pots;
  SolverStats stats;
};

}  // namespace platform

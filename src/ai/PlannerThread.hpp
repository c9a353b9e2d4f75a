#pragma once
// The one thread the computer thinks on besides the device's own: it plans over its own copy of
// the table, touches nothing else, and hands back only the chosen shot. Taking the shot waits for
// the thinking to end, so a match plays the same shots at any machine speed.
#include <cstdint>
#include <future>

#include "ai/ComputerPlanner.hpp"

namespace ai {

class PlannerThread {
 public:
  PlannerThread() = default;
  PlannerThread(const PlannerThread&) = delete;
  PlannerThread& operator=(const PlannerThread&) = delete;
  // An owner that goes away while the thread thinks waits for it (a decision takes well under a
  // frame's worth of waiting on any phone that runs the game).
  ~PlannerThread();

  void Start(TableState state, AILevel level, std::uint64_t seed);
  bool Thinking() const { return pending.valid(); }
  // The chosen shot; waits if the thread is still thinking. Only after Start.
  PlannedShot Take();

 private:
  std::future<PlannedShot> pending;
};

}  // namespace ai

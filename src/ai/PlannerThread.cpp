/*
 * Runs one plan at a time behind a std::async future. Start waits out an earlier plan and drops
 * its shot, and Take empties the future, so Thinking stays true from Start until Take, even once
 * the plan is ready.
 */
#include "ai/PlannerThread.hpp"

#include <utility>

namespace ai {

PlannerThread::~PlannerThread() {
  if (pending.valid()) pending.wait();
}

void PlannerThread::Start(TableState state, AILevel level, std::uint64_t seed) {
  if (pending.valid()) pending.wait();
  pending = std::async(std::launch::async,
                       [state = std::move(state), level, seed] { return ComputerPlanner(level, seed).Plan(state); });
}

PlannedShot PlannerThread::Take() { return pending.get(); }

}  // namespace ai

#pragma once
// A shot as the device's solver played it, kept to be played again: the solver as the shot's
// first fixed step began (the strike taken in), which body each of its balls is, and every write
// from outside the solver in the steps after (a potted ball taken off the cloth, a respotted cue
// ball held above its spot), at the step it came in. A ShotRerun plays the shot again on a copy
// of that solver in the same fixed steps with the same writes, so it is the shot, bit for bit:
// the same events at the same times, the same balls down in the same pockets.
#include <cstdint>
#include <vector>

#include "platform/physics/solver/BilliardsSolver.hpp"

namespace platform {

struct OutsideWrite {
  // The rerun's fixed step the write came in before; the start's own step is 1 and has none.
  std::uint64_t step = 0;
  int ball = -1;
  SolverBall written;
};

class ShotRecording {
 public:
  // Writes kept at most: a shot takes a few dozen (its pots); past this the recording is given up.
  static constexpr std::size_t kMaxWrites = 4096;

  ShotRecording(const BilliardsSolver& start, std::vector<std::uint64_t> bodies);

  const BilliardsSolver& Start() const { return start; }
  // The body serial (Rigidbody::Serial) of each solver ball; 0 for an unused index.
  const std::vector<std::uint64_t>& Bodies() const { return bodies; }
  const std::vector<OutsideWrite>& Writes() const { return writes; }
  bool Complete() const { return writes.size() < kMaxWrites; }
  // Fixed steps recorded, the start's own included.
  std::uint64_t Steps() const { return steps; }
  // Every ball came to rest: nothing more is recorded.
  bool Over() const { return over; }

  // Called by the world around each fixed step from the start's on: before the callers' writes
  // are taken, after they are (not for the start's own step), and once the step has run.
  void BeforeWrites(const BilliardsSolver& solver);
  void AfterWrites(const BilliardsSolver& solver);
  void AfterStep(const BilliardsSolver& solver);

 private:
  BilliardsSolver start;
  std::vector<std::uint64_t> bodies;
  std::vector<OutsideWrite> writes;
  std::vector<SolverBall> before;
  std::uint64_t steps = 0;
  bool over = false;
};

class ShotRerun {
 public:
  explicit ShotRerun(const ShotRecording& recording) : recording(recording), solver(recording.Start()) {}

  // One fixed step: the writes that came in before it, then the solver's step.
  void Step();
  const BilliardsSolver& Solver() const { return solver; }
  BilliardsSolver& Solver() { return solver; }
  // Fixed steps run so far.
  std::uint64_t Steps() const { return steps; }

 private:
  const ShotRecording& recording;
  BilliardsSolver solver;
  std::size_t nextWrite = 0;
  std::uint64_t steps = 0;
};

}  // namespace platform

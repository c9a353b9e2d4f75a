#pragma once
// One shot played out on the billiards solver the way the devices move their balls: the same
// strike (platform::CueStrike) written into the cue ball as the floats a device's body holds, the
// same solver in the same fixed steps, every ball in the solver in the order the devices' tables
// hold them (a break's simultaneous contacts are taken in that order), and the table counted
// still by the same test. What the referee judges, and what both devices see.
// Bounded: past ShotLimits the balls stop where they stand.
#include <cstdint>
#include <vector>

#include "match/MatchState.hpp"
#include "platform/physics/solver/Shot.hpp"
#include "referee/BallTable.hpp"

namespace referee {

struct ShotLimits {
  // Simulated seconds; a break rests within about 12.
  double seconds = 30.0;
  // Solver segments (each a search for the next event); a break takes about 1,000.
  std::uint64_t events = 20000;
};

struct ShotResult {
  BallTable rest;
  // Object balls and the black that went down, with their pockets and the order they fell in.
  std::vector<match::PotEvent> potted;
  bool cueBallPotted = false;
  // Simulated time from the strike until the table was still.
  double seconds = 0.0;
  bool capped = false;
  std::uint64_t events = 0;
};

class ShotRun {
 public:
  static ShotResult Play(const BallTable& start, const platform::Shot& shot, const ShotLimits& limits = {});
};

}  // namespace referee

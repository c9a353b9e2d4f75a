#pragma once
// Keeps the figures of one match against the computer as its shots leave: shots, pots attempted
// and made, visits to the table, balls potted, and whether the breaker ran out. A shot counts as
// made when its seat shoots again or wins on it (the offline rules keep the turn exactly when
// only the shooter's own balls went down). Seats are 0 (the bot's) and 1 (the computer's).
#include <array>
#include <cstdint>

#include "offline/AutoplaySession.hpp"

namespace offline {

class MatchTally {
 public:
  // `racks` are both seats' rack counts as the shot leaves.
  void ShotLeaves(int seat, std::array<std::int32_t, 2> racks, bool attempt);
  // `winner` is -1 when nobody won.
  void Finish(int winner, std::array<std::int32_t, 2> racks);
  bool Started() const { return lastSeat >= 0; }

  const std::array<SeatRecord, 2>& Seats() const { return seats; }
  bool BreakAndRun() const { return breakAndRun; }

 private:
  void Settle(bool kept, std::array<std::int32_t, 2> racks);

  std::array<SeatRecord, 2> seats{};
  int firstSeat = -1;
  int lastSeat = -1;
  bool lastAttempt = false;
  std::int32_t rackAtShot = 0;
  bool otherSeatShot = false;
  bool breakAndRun = false;
};

}  // namespace offline

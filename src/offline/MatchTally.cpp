/*
 * Judges each shot one step late: ShotLeaves settles the shot before it, by who shoots now and how
 * far that rack grew, and Finish settles the last.
 */
#include "offline/MatchTally.hpp"

#include <algorithm>

namespace offline {

void MatchTally::ShotLeaves(int seat, std::array<std::int32_t, 2> racks, bool attempt) {
  if (lastSeat >= 0) Settle(seat == lastSeat, racks);
  if (firstSeat < 0) firstSeat = seat;
  otherSeatShot = otherSeatShot || seat != firstSeat;
  SeatRecord& record = seats[static_cast<std::size_t>(seat)];
  if (seat != lastSeat) ++record.visits;
  ++record.shots;
  lastSeat = seat;
  lastAttempt = attempt;
  rackAtShot = racks[static_cast<std::size_t>(seat)];
}

void MatchTally::Finish(int winner, std::array<std::int32_t, 2> racks) {
  if (lastSeat < 0) return;
  const bool won = winner == lastSeat;
  Settle(won, racks);
  // The winning shot counts one ball beyond the growth of its rack.
  if (won) ++seats[static_cast<std::size_t>(lastSeat)].ballsPotted;
  breakAndRun = winner == firstSeat && !otherSeatShot;
  lastSeat = -1;
}

void MatchTally::Settle(bool kept, std::array<std::int32_t, 2> racks) {
  SeatRecord& record = seats[static_cast<std::size_t>(lastSeat)];
  // A rack of 3 at the shot and 5 now adds 2; a smaller rack adds 0.
  record.ballsPotted += std::max(racks[static_cast<std::size_t>(lastSeat)] - rackAtShot, 0);
  if (!lastAttempt) return;
  ++record.attempts;
  if (kept) ++record.attemptsPotted;
}

}  // namespace offline

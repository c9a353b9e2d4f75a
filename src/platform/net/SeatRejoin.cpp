/*
 * Keeps the clock of a lost seat: LinkCut starts it, TryFailed spaces out the tries, and Back
 * charges the absence to the grace.
 */
#include "platform/net/SeatRejoin.hpp"

#include <algorithm>

namespace platform {

void SeatRejoin::Hold(const SeatEvent& seat, std::int32_t seatActor, const std::string& url) {
  token = seat.seatToken;
  address = seat.address.empty() ? url : seat.address;
  actor = seatActor;
  graceLeft = static_cast<double>(seat.graceMs) / 1000.0;
  awaySince.reset();
}

void SeatRejoin::LinkCut(double now) {
  // A second cut while away must not restart the clock.
  if (!Holds() || Away()) return;
  awaySince = now;
  nextTry = now;
  retryDelay = kFirstRetrySeconds;
}

void SeatRejoin::TryFailed(double now) {
  if (!Away()) return;
  // The waits run 0.125, 0.25, 0.5, then 1 second each.
  nextTry = now + retryDelay;
  retryDelay = std::min(retryDelay * 2.0, kLongestRetrySeconds);
}

double SeatRejoin::GraceLeft(double now) const { return Away() ? graceLeft - (now - *awaySince) : graceLeft; }

void SeatRejoin::Back(double now) {
  if (!Away()) return;
  // With 30 seconds of grace, 12 away leave 18 for later cuts.
  graceLeft = std::max(0.0, GraceLeft(now));
  awaySince.reset();
  nextTry = kNever;
}

}  // namespace platform

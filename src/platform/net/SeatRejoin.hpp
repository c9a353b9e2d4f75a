#pragma once
// The seat of a running match this device may take back should its link be cut: the service's
// token for it, where to come back to, and what is left of its grace, a budget for the whole
// match. While the link is down the client tries again and again, quickly at first, then once a
// second, until it is back in or the grace is spent.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/protocol/Messages.hpp"

namespace platform {

class SeatRejoin {
 public:
  static constexpr double kFirstRetrySeconds = 0.125;
  static constexpr double kLongestRetrySeconds = 1.0;

  // The service seated `actor` of the room this device is in, reached at `url`.
  void Hold(const SeatEvent& seat, std::int32_t actor, const std::string& url);
  void Forget() { *this = {}; }
  bool Holds() const { return !token.empty(); }
  const std::string& Token() const { return token; }
  bool Away() const { return awaySince.has_value(); }

  // The link was cut at `now`; the first try is due at once.
  void LinkCut(double now);
  // A try's link closed before the seat was back: the next waits a little longer.
  void TryFailed(double now);
  bool DueToTry(double now) const { return Away() && now >= nextTry; }
  void Trying() { nextTry = kNever; }
  bool GraceSpent(double now) const { return Away() && GraceLeft(now) <= 0.0; }
  double GraceLeft(double now) const;
  // The seat is back: the time away comes off the grace.
  void Back(double now);

  RejoinRequest Request() const { return {.actor = actor, .seatToken = token}; }
  const std::string& Address() const { return address; }

 private:
  static constexpr double kNever = 1.0e300;

  std::string token;
  std::string address;
  std::int32_t actor = 0;
  double graceLeft = 0.0;
  std::optional<double> awaySince;
  double nextTry = kNever;
  double retryDelay = kFirstRetrySeconds;
};

}  // namespace platform

#pragma once
// A per-peer rate limit: `rate` tokens a second, at most `burst` saved up.
#include <chrono>

namespace server {

class TokenBucket {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  TokenBucket(double rate, double burst, TimePoint now) : rate(rate), burst(burst), tokens(burst), last(now) {}

  // Takes one token; false when the peer has none left.
  bool Take(TimePoint now);

 private:
  double rate;
  double burst;
  double tokens;
  TimePoint last;
};

}  // namespace server

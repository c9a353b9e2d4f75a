/*
 * Refills by the time passed since the last call, up to the burst, then spends one token if a
 * whole one is there.
 */
#include "server/TokenBucket.hpp"

#include <algorithm>

namespace server {

bool TokenBucket::Take(TimePoint now) {
  if (now > last) {
    const double seconds = std::chrono::duration<double>(now - last).count();
    tokens = std::min(burst, tokens + seconds * rate);
    last = now;
  }
  if (tokens < 1.0) return false;
  tokens -= 1.0;
  return true;
}

}  // namespace server

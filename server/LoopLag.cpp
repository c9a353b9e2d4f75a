/*
 * Keeps lag samples in order of arrival and works out their quantiles on demand from a sorted
 * copy.
 */
#include "server/LoopLag.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace server {

void LoopLag::Add(TimePoint at, std::chrono::steady_clock::duration lag) {
  while (!samples.empty() && at - samples.front().at > kWindow) samples.pop_front();
  samples.push_back({.at = at, .seconds = std::max(0.0, std::chrono::duration<double>(lag).count())});
}

LagQuantiles LoopLag::Quantiles(TimePoint now) const {
  std::vector<double> recent;
  for (const Sample& sample : samples) {
    // Add drops old samples only when a new one comes, so after a quiet spell some are still
    // stored.
    if (now - sample.at <= kWindow) recent.push_back(sample.seconds);
  }
  if (recent.empty()) return {};
  std::sort(recent.begin(), recent.end());
  // The nearest rank: the smallest sample at or above the share asked for.
  const auto rank = [&](double share) {
    // With 10 samples, p50 takes rank 5 (index 4) and p99 takes ceil(9.9) = 10, the largest.
    const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(recent.size())));
    return recent[std::clamp<std::size_t>(index, 1, recent.size()) - 1];
  };
  return {.p50Seconds = rank(0.50), .p99Seconds = rank(0.99)};
}

}  // namespace server

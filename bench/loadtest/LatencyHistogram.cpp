/*
 * Counts latencies in fixed-width buckets, so merging is plain addition and quantiles come from a
 * running sum. Each way of adding samples keeps the total equal to the sum of the buckets, which
 * Quantile depends on.
 */
#include "loadtest/LatencyHistogram.hpp"

#include <algorithm>
#include <cmath>

namespace loadtest {

void LatencyHistogram::Add(double milliseconds) {
  // Negative values count as zero; 0.257 ms falls in bucket 25.
  const double bucket = std::floor(std::max(0.0, milliseconds) / kBucketMs);
  counts[std::min(kBuckets - 1, static_cast<std::size_t>(bucket))] += 1;
  ++total;
}

void LatencyHistogram::Merge(const LatencyHistogram& other) {
  for (std::size_t i = 0; i < kBuckets; ++i) counts[i] += other.counts[i];
  total += other.total;
}

std::vector<std::pair<std::uint32_t, std::uint64_t>> LatencyHistogram::Filled() const {
  std::vector<std::pair<std::uint32_t, std::uint64_t>> filled;
  for (std::size_t i = 0; i < kBuckets; ++i) {
    if (counts[i] > 0) filled.emplace_back(static_cast<std::uint32_t>(i), counts[i]);
  }
  return filled;
}

void LatencyHistogram::AddBucket(std::uint32_t bucket, std::uint64_t count) {
  counts[std::min<std::size_t>(kBuckets - 1, bucket)] += count;
  total += count;
}

double LatencyHistogram::Quantile(double fraction) const {
  if (total == 0) return 0.0;
  // Rounded up to a whole sample: 0.99 of 250 samples asks for the 248th. If that lies in bucket
  // 25, the answer is 0.26 ms.
  const auto wanted = static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(total)));
  std::uint64_t seen = 0;
  for (std::size_t i = 0; i < kBuckets; ++i) {
    seen += counts[i];
    if (seen >= wanted) return static_cast<double>(i + 1) * kBucketMs;
  }
  return static_cast<double>(kBuckets) * kBucketMs;
}

}  // namespace loadtest

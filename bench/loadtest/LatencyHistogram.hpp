#pragma once
// Relay latencies in 10-microsecond buckets up to one second (the last bucket holds the rest).
#include <cstdint>
#include <utility>
#include <vector>

namespace loadtest {

class LatencyHistogram {
 public:
  static constexpr double kBucketMs = 0.01;
  static constexpr std::size_t kBuckets = 100'000;

  LatencyHistogram() : counts(kBuckets, 0) {}

  void Add(double milliseconds);
  void Merge(const LatencyHistogram& other);
  // The filled buckets as (bucket, count), and one such bucket added: how a histogram crosses
  // from one driver process to another.
  std::vector<std::pair<std::uint32_t, std::uint64_t>> Filled() const;
  void AddBucket(std::uint32_t bucket, std::uint64_t count);
  std::uint64_t Count() const { return total; }
  // The latency below which `fraction` of the samples fall (upper edge of its bucket).
  double Quantile(double fraction) const;

 private:
  std::vector<std::uint64_t> counts;
  std::uint64_t total = 0;
};

}  // namespace loadtest

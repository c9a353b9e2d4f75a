#pragma once
// What the service reports to operators on GET /metrics, in the Prometheus text format.
#include <cstdint>
#include <string>

namespace server {

struct ServiceMetrics {
  std::uint64_t rooms = 0;
  std::uint64_t players = 0;
  std::uint64_t connections = 0;
  std::uint64_t bufferedCalls = 0;
  std::uint64_t messagesTotal = 0;
  std::uint64_t droppedTotal = 0;
  double messagesPerSecond = 0.0;
  std::uint64_t residentBytes = 0;
  bool draining = false;

  std::string PrometheusText() const;
};

}  // namespace server

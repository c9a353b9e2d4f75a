#pragma once
// What one driver process's rooms came to, sent back to the process that reports.
#include <cstdint>
#include <optional>

#include "loadtest/LatencyHistogram.hpp"
#include "loadtest/RoomLedger.hpp"

namespace loadtest {

struct DriverOutcome {
  // Seated players when the measured seconds ended.
  int paired = 0;
  int failed = 0;
  int moved = 0;
  std::uint64_t failedJoins = 0;
  std::uint64_t offeredBatches = 0;
  std::uint64_t offeredBytes = 0;
  LatencyHistogram latencies;
  RoomLedger seats;

  void Add(const DriverOutcome& other);
  bool Write(int fd) const;
  static std::optional<DriverOutcome> Read(int fd);
};

}  // namespace loadtest

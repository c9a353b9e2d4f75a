/*
 * Carries one driver's results between processes over a file descriptor and adds several drivers'
 * results together. Write sends a fixed-size header, the filled latency buckets and then the seat
 * ledger as text; Read takes them in the same order and rebuilds the outcome, or returns nullopt
 * if any part is cut short or the ledger can't be parsed.
 */
#include "loadtest/DriverOutcome.hpp"

#include <unistd.h>

#include <vector>

namespace loadtest {

namespace {
// Sent as raw memory, so both ends must be built with the same layout. The last two fields tell
// the reader how much follows.
struct Counts {
  std::int64_t paired, failed, moved;
  std::uint64_t failedJoins, offeredBatches, offeredBytes, buckets, seatBytes;
};

// Continues after short writes, as a pipe or socket may take only part of the data. A size of zero
// succeeds without a call.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t put = write(fd, bytes, size);
    if (put <= 0) return false;
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = read(fd, bytes, size);
    // An end of stream before the full size has arrived is a failure, as a partial record is
    // useless.
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}
}  // namespace

void DriverOutcome::Add(const DriverOutcome& other) {
  paired += other.paired;
  failed += other.failed;
  moved += other.moved;
  failedJoins += other.failedJoins;
  offeredBatches += other.offeredBatches;
  offeredBytes += other.offeredBytes;
  latencies.Merge(other.latencies);
  seats.Merge(other.seats);
}

bool DriverOutcome::Write(int fd) const {
  const auto filled = latencies.Filled();
  const std::string seatText = seats.Serialize();
  const Counts counts{paired, failed, moved, failedJoins, offeredBatches, offeredBytes, filled.size(), seatText.size()};
  return WriteAll(fd, &counts, sizeof counts) &&
         WriteAll(fd, filled.data(), filled.size() * sizeof(std::pair<std::uint32_t, std::uint64_t>)) &&
         WriteAll(fd, seatText.data(), seatText.size());
}

std::optional<DriverOutcome> DriverOutcome::Read(int fd) {
  Counts counts{};
  if (!ReadAll(fd, &counts, sizeof counts)) return std::nullopt;
  // Both buffers get their size from the header, so the reads below know exactly where each part
  // ends.
  std::vector<std::pair<std::uint32_t, std::uint64_t>> filled(counts.buckets);
  std::string seatText(counts.seatBytes, '\0');
  // With no filled buckets this reads nothing; sizeof does not evaluate front(), so the empty
  // vector is not accessed.
  if (!ReadAll(fd, filled.data(), filled.size() * sizeof filled.front()) ||
      !ReadAll(fd, seatText.data(), seatText.size())) {
    return std::nullopt;
  }
  std::optional<RoomLedger> seats = RoomLedger::Parse(seatText);
  if (!seats) return std::nullopt;
  DriverOutcome outcome;
  outcome.paired = static_cast<int>(counts.paired);
  outcome.failed = static_cast<int>(counts.failed);
  outcome.moved = static_cast<int>(counts.moved);
  outcome.failedJoins = counts.failedJoins;
  outcome.offeredBatches = counts.offeredBatches;
  outcome.offeredBytes = counts.offeredBytes;
  // AddBucket restores the sample total along with the buckets, so the total itself is not sent.
  for (const auto& [bucket, count] : filled) outcome.latencies.AddBucket(bucket, count);
  outcome.seats = std::move(*seats);
  return outcome;
}

}  // namespace loadtest

#pragma once
// One driver thread's bots (a creator and the joiner that opens once it is seated, side by side)
// and their 60 Hz frames.
// Each bot plays at 60 Hz, but the bots of a thread take their frames in 16 slices a millisecond
// apart, so no bot waits long behind the others' frames to read what arrived. The slices follow
// a TickSchedule, so a late wake catches up instead of slowing the traffic down.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "loadtest/LatencyHistogram.hpp"
#include "loadtest/LoadBot.hpp"
#include "loadtest/RoomLedger.hpp"
#include "loadtest/TickSchedule.hpp"
#include "platform/net/transport/NetLoop.hpp"

namespace loadtest {

// What a thread's rooms have come to, tallied a few times a second.
struct ThreadTally {
  std::atomic<int> paired{0};
  std::atomic<int> failed{0};
  // Relayed messages received: once it stops growing, everything sent has arrived.
  std::atomic<std::uint64_t> received{0};
  // Clients the service sent to another node, for a seat or a new room.
  std::atomic<int> moved{0};
  std::atomic<std::uint64_t> failedJoins{0};
};

class BotThread {
 public:
  BotThread(TickSchedule::Clock::time_point start, const std::atomic<BotPhase>& phase);
  void AddRoom(const BotPlan& creator, const BotPlan& joiner);
  void Start();
  void Stop();

  const ThreadTally& Tally() const { return tally; }
  // Read once the thread has stopped.
  const LatencyHistogram& Latencies() const { return latencies; }
  std::uint64_t MeasuredBatches() const;
  std::uint64_t MeasuredBytes() const;
  // Every bot's seat, once the thread has stopped.
  RoomLedger Seats() const;
  // The first failed client's reason, or empty.
  std::string FirstFailure() const;

 private:
  void Wake();
  void Slice(std::size_t slice, double now, BotPhase current);
  void OpenSome();
  void Count();

  TickSchedule::Clock::time_point start;
  const std::atomic<BotPhase>& phase;
  TickSchedule schedule;
  platform::NetLoop loop;
  std::unique_ptr<platform::NetTimer> wake;
  std::vector<std::unique_ptr<LoadBot>> bots;
  LatencyHistogram latencies;
  std::size_t creatorsOpened = 0;
  std::size_t joinersOpened = 0;
  std::uint64_t ticks = 0;
  ThreadTally tally;
  std::thread thread;
};

}  // namespace loadtest

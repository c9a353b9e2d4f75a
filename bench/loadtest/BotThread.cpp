#include "loadtest/BotThread.hpp"

namespace loadtest {

namespace {
// Sixteen slices of 1042 microseconds make 16.67 ms, one frame at 60 Hz.
constexpr std::size_t kSlices = 16;
constexpr std::chrono::microseconds kSlicePeriod{1042};
// Connections open in batches so the service's accept queue never overflows.
constexpr std::size_t kOpensPerFrame = 40;
// The rooms are tallied four times a second: often enough to follow, rarely enough to cost nothing.
constexpr std::uint64_t kFramesPerTally = 15;
}  // namespace

BotThread::BotThread(TickSchedule::Clock::time_point start, const std::atomic<BotPhase>& phase)
    : start(start), phase(phase), schedule(start, kSlicePeriod) {}

// The order matters: room r's creator sits at index 2r and its joiner at 2r + 1, which OpenSome
// relies on. Both record into this thread's one histogram.
void BotThread::AddRoom(const BotPlan& creator, const BotPlan& joiner) {
  bots.push_back(std::make_unique<LoadBot>(loop, creator, latencies));
  bots.push_back(std::make_unique<LoadBot>(loop, joiner, latencies));
}

void BotThread::Start() {
  // The timer is set up before the thread exists, so the loop is not touched from two threads
  // here.
  wake = std::make_unique<platform::NetTimer>(loop);
  wake->Every(kSlicePeriod, [this] { Wake(); });
  thread = std::thread([this] { loop.Run(); });
}

void BotThread::Stop() {
  loop.Stop();
  if (thread.joinable()) thread.join();
}

std::uint64_t BotThread::MeasuredBatches() const {
  std::uint64_t sum = 0;
  for (const auto& bot : bots) sum += bot->MeasuredBatches();
  return sum;
}

std::uint64_t BotThread::MeasuredBytes() const {
  std::uint64_t sum = 0;
  for (const auto& bot : bots) sum += bot->MeasuredBytes();
  return sum;
}

std::string BotThread::FirstFailure() const {
  for (const auto& bot : bots) {
    if (bot->Failed()) return bot->FailureReason();
  }
  return {};
}

void BotThread::Wake() {
  const auto now = TickSchedule::Clock::now();
  const double seconds = std::chrono::duration<double>(now - start).count();
  const BotPhase current = phase.load(std::memory_order_relaxed);
  // After a late wake several slices are due, and they all run with the same time and phase. The
  // tick is advanced before the slice runs, so Slice sees the number already counted.
  for (std::uint64_t due = schedule.Due(now); due > 0; --due) Slice(ticks++ % kSlices, seconds, current);
}

void BotThread::Slice(std::size_t slice, double now, BotPhase current) {
  if (slice == 0) OpenSome();
  // Slice 3 serves bots 3, 19, 35 and so on.
  for (std::size_t i = slice; i < bots.size(); i += kSlices) bots[i]->Frame(now, current);
  // At the end of the fifteenth frame ticks is 240, and 240 / 16 = 15 triggers the first tally.
  if (slice == kSlices - 1 && (ticks / kSlices) % kFramesPerTally == 0) Count();
}

// Creators open in order; a joiner opens once its room's creator is seated.
void BotThread::OpenSome() {
  std::size_t opened = 0;
  for (; opened < kOpensPerFrame && 2 * creatorsOpened < bots.size(); ++opened) bots[2 * creatorsOpened++]->Open();
  for (std::size_t room = joinersOpened; room < creatorsOpened && opened < kOpensPerFrame; ++room) {
    const LoadBot& creator = *bots[2 * room];
    LoadBot& joiner = *bots[2 * room + 1];
    if (!joiner.Opened() && creator.AwaitsPartner()) {
      joiner.Open();
      ++opened;
    }
    const bool settled = joiner.Opened() || creator.Failed();
    if (settled && room == joinersOpened) ++joinersOpened;
  }
}

void BotThread::Count() {
  // Summed in locals and stored at the end, so the driver never reads a half-finished sum.
  int paired = 0, failed = 0, moved = 0;
  std::uint64_t failedJoins = 0, received = 0;
  for (const auto& bot : bots) {
    paired += bot->Paired() ? 1 : 0;
    failed += bot->Failed() ? 1 : 0;
    failedJoins += bot->FailedJoins();
    moved += bot->Moves() > 0 ? 1 : 0;
    received += bot->RelayedReceived();
  }
  tally.paired = paired;
  tally.failed = failed;
  tally.moved = moved;
  tally.failedJoins = failedJoins;
  tally.received = received;
}

RoomLedger BotThread::Seats() const {
  RoomLedger ledger;
  for (const auto& bot : bots) {
    // A bot that has no seat to report is left out of the ledger.
    if (std::optional<SeatRecord> seat = bot->Seat()) ledger.Add(std::move(*seat));
  }
  return ledger;
}

}  // namespace loadtest

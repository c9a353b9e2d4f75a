// The load test's own arithmetic, which its figures rest on: the frame schedule must not drift,
// the recorded match must be read as it was written, and what a driver process measured must
// reach the reporting process whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "loadtest/DriverOutcome.hpp"
#include "loadtest/TickSchedule.hpp"
#include "loadtest/TrafficModel.hpp"

namespace {
using loadtest::TickSchedule;
using namespace std::chrono_literals;

TEST(TickSchedule, LateWakesCatchUpSoTheRateStaysNominal) {
  const TickSchedule::Clock::time_point start{};
  TickSchedule schedule(start, 1ms);
  EXPECT_EQ(schedule.Due(start - 5ms), 0u);
  // Wakes late by varying amounts, as a busy timer does: the ticks due add up to the time elapsed.
  std::uint64_t total = 0;
  for (const auto at : {1300us, 2100us, 2200us, 7900us, 8000us, 8999us, 20'000us}) {
    total += schedule.Due(start + at);
    EXPECT_EQ(total, static_cast<std::uint64_t>(at / 1ms)) << at.count() << " us";
  }
  EXPECT_EQ(schedule.Due(start + 20'000us), 0u);
}

class TrafficModelTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("traffic-" + std::to_string(getpid()) + ".txt")).string();
    std::ofstream(path) << text;
    written.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string& path : written) std::remove(path.c_str());
  }
  std::vector<std::string> written;
};

TEST_F(TrafficModelTest, ReadsEachSeatsMessagesInFrameOrder) {
  std::string error;
  const auto model = loadtest::TrafficModel::Load(
      Write("# frame seat messages bytes rolling\n10 1 1 400 0\n3 2 1 4 1\n5 1 2 60 0\n59 2 1 34 0\n"), error);
  ASSERT_TRUE(model) << error;
  ASSERT_EQ(model->Seat(1).size(), 3u);
  // A frame with two messages is replayed as two of half the bytes; the seat's list is in frame order.
  EXPECT_EQ(model->Seat(1)[0].frame, 5u);
  EXPECT_EQ(model->Seat(1)[0].bytes, 30u);
  EXPECT_EQ(model->Seat(1)[1].bytes, 30u);
  EXPECT_EQ(model->Seat(1)[2].frame, 10u);
  ASSERT_EQ(model->Seat(2).size(), 2u);
  EXPECT_EQ(model->Seat(2)[0].frame, 3u);
  // Frames 0 to 59: one second, five messages, of which the 4-byte keep-alive is not relayed.
  EXPECT_EQ(model->Frames(), 60u);
  EXPECT_DOUBLE_EQ(model->MessagesPerSecond(), 5.0);
  EXPECT_DOUBLE_EQ(model->RelayedPerSecond(), 4.0);
  EXPECT_DOUBLE_EQ(model->BytesPerSecond(), 498.0);
}

TEST_F(TrafficModelTest, RefusesWhatIsNotTraffic) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "no traffic"},
      {"# only a comment\n", "no traffic"},
      {"10 3 1 40 0\n", "not a traffic line"},
      {"10 1 0 40 0\n", "not a traffic line"},
      {"10 1 1 forty 0\n", "not a traffic line"},
      {"10 1 1 40\n", "not a traffic line"},
  };
  for (const auto& bad : cases) {
    std::string error;
    EXPECT_FALSE(loadtest::TrafficModel::Load(Write(bad.text), error)) << bad.text;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.text << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(loadtest::TrafficModel::Load("/nonexistent/traffic.txt", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(DriverOutcome, CrossesAPipeWhole) {
  loadtest::DriverOutcome sent;
  sent.paired = 19'998;
  sent.failed = 2;
  sent.moved = 9'000;
  sent.failedJoins = 3;
  sent.offeredBatches = 1'500'000;
  sent.offeredBytes = 91'000'000;
  for (int i = 0; i < 990; ++i) sent.latencies.Add(0.2);
  for (int i = 0; i < 10; ++i) sent.latencies.Add(7.5);
  sent.latencies.Add(5000.0);
  sent.seats.Add({.room = "load-1/room 7", .actor = 1, .sent = 40, .received = 39, .paired = true});
  sent.seats.Add({.room = "load-1/room 7", .actor = 2, .sent = 39, .received = 40, .paired = true});
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_TRUE(sent.Write(ends[1]));
  close(ends[1]);
  const auto received = loadtest::DriverOutcome::Read(ends[0]);
  close(ends[0]);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->paired, sent.paired);
  EXPECT_EQ(received->failed, sent.failed);
  EXPECT_EQ(received->moved, sent.moved);
  EXPECT_EQ(received->failedJoins, sent.failedJoins);
  EXPECT_EQ(received->offeredBatches, sent.offeredBatches);
  EXPECT_EQ(received->offeredBytes, sent.offeredBytes);
  EXPECT_EQ(received->latencies.Count(), 1001u);
  EXPECT_EQ(received->seats.Serialize(), sent.seats.Serialize());
  EXPECT_EQ(received->seats.Count().complete, 1);
  for (const double fraction : {0.5, 0.99, 0.999, 1.0}) {
    EXPECT_DOUBLE_EQ(received->latencies.Quantile(fraction), sent.latencies.Quantile(fraction)) << fraction;
  }
  // Merged with a second process's share, the counts add up.
  loadtest::DriverOutcome both = *received;
  both.Add(sent);
  EXPECT_EQ(both.paired, 2 * sent.paired);
  EXPECT_EQ(both.latencies.Count(), 2002u);
}

// Rooms are put together from their players' seats, wherever those players were driven from.
TEST(RoomLedger, CountsHeldCompleteAndOverfilledRooms) {
  using loadtest::SeatRecord;
  const auto seat = [](const char* room, std::int32_t actor, std::uint64_t sent, std::uint64_t received) {
    return SeatRecord{.room = room, .actor = actor, .sent = sent, .received = received, .paired = true};
  };
  loadtest::RoomLedger first;
  first.Add(seat("a/1", 1, 10, 12));
  first.Add(seat("a/2", 1, 5, 5));
  first.Add(seat("b/1", 1, 3, 3));
  first.Add(seat("a/3", 1, 0, 0));
  first.Add(seat("a/4", 1, 7, 7));
  first.Add(seat("a/5", 1, 7, 7));
  loadtest::RoomLedger second;
  second.Add(seat("a/1", 2, 12, 10));  // complete
  second.Add(seat("a/2", 2, 5, 4));    // a relayed message never arrived
  second.Add(seat("b/1", 2, 3, 3));    // complete: same room name, other lobby
  second.Add(seat("b/1", 3, 0, 0));    // ...and a third player there
  SeatRecord lost = seat("a/4", 2, 7, 7);
  lost.failed = true;
  second.Add(lost);                  // a player's connection was lost
  second.Add(seat("a/5", 1, 7, 7));  // two seats of one actor: not a pair
  first.Merge(second);
  const loadtest::RoomTotals totals = first.Count();
  EXPECT_EQ(totals.held, 2);  // a/1 and a/2; a/3 never had a partner
  EXPECT_EQ(totals.complete, 1);
  EXPECT_EQ(totals.overfilled, 1);
  const auto parsed = loadtest::RoomLedger::Parse(first.Serialize());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Seats(), first.Seats());
  EXPECT_FALSE(loadtest::RoomLedger::Parse("a/1\t1\tten\t0\t1\t0\t0\n"));
}

TEST(DriverOutcome, AShortReadIsNoOutcome) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const char partial[5] = {1, 2, 3, 4, 5};
  ASSERT_EQ(write(ends[1], partial, sizeof partial), static_cast<ssize_t>(sizeof partial));
  close(ends[1]);
  EXPECT_FALSE(loadtest::DriverOutcome::Read(ends[0]));
  close(ends[0]);
}

}  // namespace

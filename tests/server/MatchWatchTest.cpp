/*
 * Runs short histories of one room through a MatchWatch and compares all five of its counts with
 * the expected ones. Each history is a list of steps, turned into calls on the watch in order.
 */
#include <gtest/gtest.h>

#include "server/MatchWatch.hpp"

namespace {
using server::MatchCounts;
using server::MatchWatch;

// One room's life as the service sees it, and what each ending counts as.
TEST(MatchWatch, EachEndingOfAMatchRoomCountsOnce) {
  enum Step { Fill, Start, Finish, LeaveWithOthers, LeaveLast, Close };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    MatchCounts expected;
  };
  // The first ending after a start is the one that counts: a departure followed by a finish stays
  // a departure, and leaving after a finish adds nothing. Fields not named in a row are expected
  // to be zero, so a second count for the same match would fail.
  const std::vector<Case> cases = {
      {"finished", {Fill, Start, Finish, LeaveWithOthers, LeaveLast, Close}, {.started = 1, .finished = 1}},
      {"won by departure", {Fill, Start, LeaveWithOthers, Finish, LeaveLast, Close}, {.started = 1, .departures = 1}},
      {"everyone gone at once", {Fill, Start, LeaveLast, Close}, {.started = 1, .abandoned = 1}},
      {"started twice", {Fill, Start, Start, Finish, Close}, {.started = 1, .finished = 1}},
      {"no finish without a start", {Fill, Finish, LeaveWithOthers, Close}, {}},
      {"nobody came", {Close}, {.unfilled = 1}},
      {"filled, never started", {Fill, LeaveWithOthers, Close}, {}},
  };
  for (const Case& c : cases) {
    // A new watch for each row, because room 7 is used in all of them.
    MatchWatch watch;
    for (Step step : c.steps) {
      switch (step) {
        case Fill:
          watch.OnFilled(7);
          break;
        case Start:
          watch.OnStarted(7);
          break;
        case Finish:
          watch.OnFinished(7);
          break;
        case LeaveWithOthers:
          // The flag tells whether someone is still in the room: true makes the leave a departure,
          // false an abandoned match.
          watch.OnLeave(7, true);
          break;
        case LeaveLast:
          watch.OnLeave(7, false);
          break;
        case Close:
          watch.OnClose(7, true);
          break;
      }
    }
    const MatchCounts& got = watch.Counts();
    EXPECT_EQ(got.started, c.expected.started) << c.name;
    EXPECT_EQ(got.finished, c.expected.finished) << c.name;
    EXPECT_EQ(got.departures, c.expected.departures) << c.name;
    EXPECT_EQ(got.abandoned, c.expected.abandoned) << c.name;
    EXPECT_EQ(got.unfilled, c.expected.unfilled) << c.name;
  }
}

}  // namespace

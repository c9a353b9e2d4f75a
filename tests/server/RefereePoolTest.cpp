/*
 * Checks that shots played by the referee pool come back through the event loop and match a shot
 * played directly. Run queues a job, the test polls the loop, and the callback collects the
 * result. The pool works on a loop it does not own, so the last test lets the pool go first and
 * polls afterwards.
 */
#include <gtest/gtest.h>

#include <bit>
#include <thread>

#include "server/RefereePool.hpp"

namespace {

using referee::BallTable;
using referee::ShotResult;
using referee::ShotRun;
using server::RefereePool;
using server::ShotJob;

// A full-speed shot at the opening table. Only the heading varies, so different values give
// different jobs to tell apart.
ShotJob Break(double aside) {
  return {.start = BallTable::Opening(), .shot = {.heading = aside, .speed = platform::Shot::kMaxSpeed}, .limits = {}};
}

bool SameRest(const ShotResult& a, const ShotResult& b) {
  for (std::int32_t ball = 0; ball < BallTable::kBalls; ++ball) {
    if (a.rest[ball].onTable != b.rest[ball].onTable) return false;
    // Compares the bits and not the values: 0.0 and -0.0 count as different, and a NaN equals
    // itself. Even the smallest rounding difference fails.
    if (std::bit_cast<std::uint32_t>(a.rest[ball].x) != std::bit_cast<std::uint32_t>(b.rest[ball].x)) return false;
  }
  return a.seconds == b.seconds;
}

// Results come back on the loop's own thread, each as the shot plays anywhere, whether the pool
// has threads or plays on the loop.
TEST(RefereePool, HandsEveryResultBackOnTheLoopThreadAsTheShotPlaysAnywhere) {
  for (const int threads : {0, 2}) {
    platform::NetLoop loop;
    RefereePool pool(loop, threads);
    std::vector<std::pair<double, ShotResult>> results;
    const std::thread::id loopThread = std::this_thread::get_id();
    for (const double aside : {0.002, -0.004, 0.01}) {
      // `aside` is captured by value because the loop variable is gone by the time the callback
      // runs. It also ties each result to its shot, as two threads may finish out of order.
      pool.Run(Break(aside), [&, aside](const ShotResult& result) {
        EXPECT_EQ(std::this_thread::get_id(), loopThread);
        results.emplace_back(aside, result);
      });
    }
    EXPECT_TRUE(results.empty()) << "never inside the call that asked";
    // A bound only for a pool that never answers: the answers come within a few milliseconds.
    for (int polls = 0; results.size() < 3 && polls < 10000; ++polls) {
      loop.Poll();
      if (results.size() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(results.size(), 3u);
    for (const auto& [aside, result] : results) {
      EXPECT_TRUE(SameRest(result, ShotRun::Play(BallTable::Opening(), Break(aside).shot))) << threads;
    }
    EXPECT_EQ(pool.Stats().played, 3u);
    EXPECT_GT(pool.Stats().cpuSeconds, 0.0);
  }
}

TEST(RefereePool, AResultLeftOnTheLoopWhenThePoolGoesIsDropped) {
  platform::NetLoop loop;
  bool handed = false;
  {
    RefereePool pool(loop, 0);
    pool.Run(Break(0.002), [&](const ShotResult&) { handed = true; });
  }
  // The loop outlives the pool, so this poll is where a result still queued would reach the
  // callback.
  loop.Poll();
  EXPECT_FALSE(handed);
}

}  // namespace

/*
 * Starts a Redis server for each test, or skips the test, and drives the loop until a state is
 * reached or ten real seconds have passed.
 */
#include "support/RedisFixture.hpp"

#include <chrono>
#include <thread>

namespace support {

void RedisFixture::SetUp() {
  if (!RedisProcess::Installed()) GTEST_SKIP() << "redis-server is not installed: skipping";
  if (const auto problem = redis.Start()) FAIL() << *problem;
}

bool RedisFixture::RunUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Sleeps only when the poll returned 0, which keeps the wait from spinning.
    if (loop.Poll() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace support

#pragma once
// A test with its own throwaway Redis (skipped where redis-server is not installed) and a loop
// for the connections to it. Redis answers in its own time: waits are for a state, bounded by a
// generous wall-clock limit.
#include <gtest/gtest.h>

#include <functional>

#include "platform/net/transport/NetLoop.hpp"
#include "support/RedisProcess.hpp"

namespace support {

class RedisFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  // Runs the loop until `done` holds; false when the bound ran out first.
  bool RunUntil(const std::function<bool()>& done);

  platform::NetLoop loop;
  RedisProcess redis;
};

}  // namespace support

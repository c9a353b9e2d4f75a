/*
 * Checks how command-line flags turn a server into a node of a fleet. Parse fills a config and
 * returns nothing on success or the reason for refusing, so one test reads the filled fields and
 * the other compares reasons word for word.
 */
#include <gtest/gtest.h>

#include "server/ServerConfig.hpp"

namespace {
using server::ServerConfig;

// Finds no variable at all, so the results depend on the arguments alone and not on the machine
// running the test.
const ServerConfig::Environment kNoEnvironment = [](const std::string&) { return std::nullopt; };

TEST(NodeSettings, TheNodeFlagsMakeANode) {
  ServerConfig config;
  ASSERT_FALSE(ServerConfig::Parse(
      {"--redis", "redis://127.0.0.1:6390", "--node-id", "node-2.eu", "--public-address", "wss://pool.example:443"},
      kNoEnvironment, config));
  EXPECT_TRUE(config.node.Enabled());
  EXPECT_EQ(config.node.redisHost, "127.0.0.1");
  EXPECT_EQ(config.node.redisPort, 6390);
  EXPECT_EQ(config.node.nodeId, "node-2.eu");
  EXPECT_EQ(config.node.publicAddress, "wss://pool.example:443");

  // Without any of the flags parsing still succeeds, and the server simply is not a node.
  ServerConfig single;
  ASSERT_FALSE(ServerConfig::Parse({}, kNoEnvironment, single));
  EXPECT_FALSE(single.node.Enabled());
}

TEST(NodeSettings, UnusableNodeSettingsAreRefusedForTheirOwnReason) {
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const std::string address = "ws://h:1";
  // One string of 65 allowed characters, so only its length can be the reason for refusal.
  const std::string longId(65, 'n');
  // Each row has a single fault and is otherwise usable, so the reason must name that fault. The
  // last three rows leave flags out: the three settings are accepted only together.
  const std::vector<Case> cases = {
      {{"--redis", "127.0.0.1:6379", "--node-id", "a", "--public-address", address},
       "unusable --redis \"127.0.0.1:6379\""},
      {{"--redis", "redis://:6379", "--node-id", "a", "--public-address", address},
       "unusable --redis \"redis://:6379\""},
      {{"--redis", "redis://h:0", "--node-id", "a", "--public-address", address}, "unusable --redis \"redis://h:0\""},
      {{"--redis", "redis://h:6379x", "--node-id", "a", "--public-address", address},
       "unusable --redis \"redis://h:6379x\""},
      {{"--redis", "redis://user@h:6379", "--node-id", "a", "--public-address", address},
       "unusable --redis \"redis://user@h:6379\""},
      // Node ids go into Redis keys and room names: no separators, no spaces.
      {{"--redis", "redis://h:6379", "--node-id", "a/b", "--public-address", address}, "unusable --node-id \"a/b\""},
      {{"--redis", "redis://h:6379", "--node-id", "a b", "--public-address", address}, "unusable --node-id \"a b\""},
      {{"--redis", "redis://h:6379", "--node-id", longId, "--public-address", address},
       "unusable --node-id \"" + longId + "\""},
      {{"--redis", "redis://h:6379", "--node-id", "a", "--public-address", "http://h:1"},
       "unusable --public-address \"http://h:1\""},
      {{"--redis", "redis://h:6379", "--node-id", "a"}, "--redis needs --node-id and --public-address"},
      {{"--redis", "redis://h:6379", "--public-address", address}, "--redis needs --node-id and --public-address"},
      {{"--node-id", "a", "--public-address", address}, "--node-id and --public-address need --redis"},
  };
  for (const Case& c : cases) {
    // Names the failing row by its arguments, since the rows share one expectation.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    ServerConfig config;
    EXPECT_EQ(ServerConfig::Parse(c.arguments, kNoEnvironment, config), c.reason);
  }
}

}  // namespace

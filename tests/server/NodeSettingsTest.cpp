/*
 * Checks how command-line arguments become the settings that make a server one node among several.
 * ServerConfig::Parse fills the config it is given and returns a value that tests false on success
 * and true on refusal, so the assertions read inverted. One test covers a good set and an empty
 * one, the other a table of unusable sets.
 */
#include <gtest/gtest.h>

#include "server/ServerConfig.hpp"

namespace {
using server::ServerConfig;

// Answers nothing for any variable, so the outcome rests on the arguments alone and not on the
// machine.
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

  // Without flags parsing still succeeds, and the server stays on its own.
  ServerConfig single;
  ASSERT_FALSE(ServerConfig::Parse({}, kNoEnvironment, single));
  EXPECT_FALSE(single.node.Enabled());
}

TEST(NodeSettings, UnusableNodeSettingsAreRefused) {
  // Each row spoils one setting of an otherwise usable set, such as port 0, an id of 65 characters
  // or a flag left out.
  const std::vector<std::vector<std::string>> cases = {
      {"--redis", "127.0.0.1:6379", "--node-id", "a", "--public-address", "ws://h:1"},
      {"--redis", "redis://:6379", "--node-id", "a", "--public-address", "ws://h:1"},
      {"--redis", "redis://h:0", "--node-id", "a", "--public-address", "ws://h:1"},
      {"--redis", "redis://h:6379x", "--node-id", "a", "--public-address", "ws://h:1"},
      {"--redis", "redis://user@h:6379", "--node-id", "a", "--public-address", "ws://h:1"},
      // Node ids go into Redis keys and room names: no separators, no spaces.
      {"--redis", "redis://h:6379", "--node-id", "a/b", "--public-address", "ws://h:1"},
      {"--redis", "redis://h:6379", "--node-id", "a b", "--public-address", "ws://h:1"},
      {"--redis", "redis://h:6379", "--node-id", std::string(65, 'n'), "--public-address", "ws://h:1"},
      {"--redis", "redis://h:6379", "--node-id", "a", "--public-address", "http://h:1"},
      {"--redis", "redis://h:6379", "--node-id", "a"},
      {"--redis", "redis://h:6379", "--public-address", "ws://h:1"},
      {"--node-id", "a", "--public-address", "ws://h:1"},
  };
  for (const auto& arguments : cases) {
    ServerConfig config;
    // The shortest rows hold two flags with their values, so index 3 exists in every row.
    EXPECT_TRUE(ServerConfig::Parse(arguments, kNoEnvironment, config)) << arguments[1] << " " << arguments[3];
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <map>

#include "server/ServerConfig.hpp"

namespace {
using server::ServerConfig;

struct Environment {
  std::map<std::string, std::string> values;
  std::optional<std::string> operator()(const std::string& name) const {
    auto found = values.find(name);
    return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
};

TEST(ServerConfig, TheCommandLineWinsOverTheEnvironment) {
  ServerConfig config;
  const Environment environment{{{"BREAKSHOT_PORT", "9000"}, {"BREAKSHOT_MAX_ROOMS", "50"}}};
  ASSERT_FALSE(ServerConfig::Parse({"--port", "9100", "--log-level", "warning"}, environment, config));
  EXPECT_EQ(config.host.port, 9100);
  EXPECT_EQ(config.limits.maxRooms, 50u);
  EXPECT_EQ(config.logLevel, platform::LogLevel::Warning);
  EXPECT_EQ(config.host.maxMessageBytes, 4096u);
}

TEST(ServerConfig, UnusableSettingsAreRefusedWithTheReason) {
  const std::vector<std::pair<std::vector<std::string>, Environment>> cases = {
      {{"--port", "70000"}, {}},
      {{"--port"}, {}},
      {{"--rooms", "5"}, {}},
      {{"--cert", "a.pem"}, {}},
      {{}, Environment{{{"BREAKSHOT_RATE", "fast"}}}},
      {{"--max-players", "0"}, {}},
  };
  for (const auto& [arguments, environment] : cases) {
    ServerConfig config;
    const auto problem = ServerConfig::Parse(arguments, environment, config);
    EXPECT_TRUE(problem) << (arguments.empty() ? "environment" : arguments[0]);
  }
}

}  // namespace

/*
 * Checks how server settings are read and how the process's descriptor limit is raised. The
 * parsing tests hand Parse a made-up environment as a callable, so the outcome rests on the listed
 * arguments and values instead of the machine. The limit test changes the real soft limit of the
 * running test process, so it saves the old one first and puts it back before the purely
 * arithmetic checks.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <map>

#include "server/FileLimit.hpp"
#include "server/ServerConfig.hpp"

namespace {
using server::ServerConfig;

// Answers nullopt for a name that is not in the map, which keeps an unset variable distinct from
// one set to an empty string.
struct Environment {
  std::map<std::string, std::string> values;
  std::optional<std::string> operator()(const std::string& name) const {
    auto found = values.find(name);
    return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
};

TEST(ServerConfig, TheCommandLineWinsOverTheEnvironment) {
  ServerConfig config;
  const Environment environment{
      {{"BREAKSHOT_PORT", "9000"}, {"BREAKSHOT_MAX_ROOMS", "50"}, {"BREAKSHOT_MAX_LOOP_LAG_MS", "80"}}};
  EXPECT_EQ(config.maxLoopLagMs, 50.0);
  // Parse returns something only when it refuses, so false here means the settings were accepted.
  ASSERT_FALSE(ServerConfig::Parse({"--port", "9100", "--log-level", "warning"}, environment, config));
  EXPECT_EQ(config.maxLoopLagMs, 80.0);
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
      {{"--max-loop-lag-ms", "0"}, {}},
  };
  for (const auto& [arguments, environment] : cases) {
    ServerConfig config;
    const auto problem = ServerConfig::Parse(arguments, environment, config);
    EXPECT_TRUE(problem) << (arguments.empty() ? "environment" : arguments[0]);
  }
}

TEST(ServerConfig, TheDefaultPortIsTheClientsAndOutsideTheEphemeralRange) {
  // Linux hands out 32768-60999 for outgoing connections; a port in there can be taken at random.
  const ServerConfig config;
  EXPECT_LT(config.host.port, 32768);
  EXPECT_EQ(config.host.port, platform::NetworkSettings{}.localPort);
}

TEST(FileLimit, RaisesTheSoftLimitTowardsWhatTheRoomCapNeedsWithinTheHardLimit) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // Both 256 and 300, used below, must fit under the hard limit.
  ASSERT_GE(saved.rlim_max, rlim_t{512});
  rlimit low = saved;
  low.rlim_cur = 256;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  const auto soft = [] {
    rlimit now{};
    getrlimit(RLIMIT_NOFILE, &now);
    return now.rlim_cur;
  };
  EXPECT_EQ(server::FileLimit::Raise(300), "");
  EXPECT_EQ(soft(), rlim_t{300});
  EXPECT_EQ(server::FileLimit::Current(), 300u);
  EXPECT_EQ(server::FileLimit::Raise(100), "");
  EXPECT_EQ(soft(), rlim_t{300}) << "never lowered";
  // With an unlimited hard limit, adding one would wrap around instead of asking for too much.
  if (saved.rlim_max != RLIM_INFINITY) {
    // Asking beyond the hard limit reports a problem, yet still raises the soft limit as far as it
    // goes.
    EXPECT_NE(server::FileLimit::Raise(static_cast<std::size_t>(saved.rlim_max) + 1), "");
    EXPECT_EQ(soft(), saved.rlim_max);
  }
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  server::ServiceLimits limits;
  limits.maxRooms = 1000;
  // Two descriptors for each of 1000 rooms plus 256 spare make 2256.
  EXPECT_EQ(server::FileLimit::Needed(limits), 2256u);
  // What the service says at start: two descriptors a full room, after the spare ones.
  EXPECT_EQ(server::FileLimit::RoomsAllowed(2256, limits), 1000u);
  // (20000 - 256) / 2 = 9872, so the result is not capped at maxRooms.
  EXPECT_EQ(server::FileLimit::RoomsAllowed(20000, limits), 9872u);
  // 200 is less than the 256 spare ones, and the answer must be 0, not an unsigned wrap-around.
  EXPECT_EQ(server::FileLimit::RoomsAllowed(200, limits), 0u);
}

}  // namespace

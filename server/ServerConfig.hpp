#pragma once
// The service's settings, from the environment (BREAKSHOT_*) and then the command line, which wins.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/net/NetworkSettings.hpp"
#include "platform/net/transport/WsServerHost.hpp"
#include "server/NodeSettings.hpp"
#include "server/ServiceLimits.hpp"

namespace server {

struct ServerConfig {
  platform::HostSettings host{.address = "0.0.0.0", .port = platform::kDefaultLocalPort};
  ServiceLimits limits;
  platform::LogLevel logLevel = platform::LogLevel::Info;
  // Seconds between housekeeping ticks (timeouts, rates, the end of a drain); 0: the owner ticks.
  double tickSeconds = 1.0;
  // Seconds between lag probes; 0: the owner probes.
  double lagProbeSeconds = 0.02;
  // Past this loop lag (the 99th percentile of the last 10 s) the service is not ready and
  // refuses new rooms.
  double maxLoopLagMs = 50.0;
  // Seconds between the match rooms' referee ticks (rulings due, clocks run out); 0: the owner ticks.
  double refereeTickSeconds = 0.01;
  // Threads beside the loop that play the referees' shots; 0: played on the loop itself.
  int refereeThreads = 1;
  // A drain ends after this long even if rooms are still running.
  double drainTimeoutSeconds = 3600.0;
  // The SQLite file the single service records its matches' outcomes in; empty: memory only.
  std::string outcomeFile;
  // One node of a fleet sharing a directory on Redis; unset: the single-process service.
  NodeSettings node;
  bool help = false;

  using Environment = std::function<std::optional<std::string>(const std::string& name)>;
  // Fills `config`; returns the reason the settings cannot be used, if any.
  static std::optional<std::string> Parse(const std::vector<std::string>& arguments, const Environment& environment,
                                          ServerConfig& config);
  static std::string Usage();
};

}  // namespace server

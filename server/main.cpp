// breakshot-server: the room service. Settings from BREAKSHOT_* and the command line (--help).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "server/FileLimit.hpp"
#include "server/FleetNode.hpp"
#include "server/RoomServer.hpp"
#include "server/ServerConfig.hpp"

// Exit codes: 2 when the settings cannot be used, 1 when the service cannot start, 0 after the
// help text or once the loop has ended.
int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  server::ServerConfig config;
  const auto environment = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    // An unset variable gives no value, while one set to nothing gives an empty string, so Parse
    // can tell them apart.
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  if (const auto problem = server::ServerConfig::Parse(arguments, environment, config)) {
    std::fprintf(stderr, "breakshot-server: %s\n%s", problem->c_str(), server::ServerConfig::Usage().c_str());
    return 2;
  }
  if (config.help) {
    std::fputs(server::ServerConfig::Usage().c_str(), stdout);
    return 0;
  }
  platform::Log log;
  log.SetMinimumLevel(config.logLevel);
  // Raised before the limit is read below, so the logged figure is the one in force. A failure to
  // raise it is only a warning.
  if (const std::string warning = server::FileLimit::Raise(server::FileLimit::Needed(config.limits));
      !warning.empty()) {
    log.Warning(warning);
  }
  const std::size_t descriptors = server::FileLimit::Current();
  const std::size_t allowed = server::FileLimit::RoomsAllowed(descriptors, config.limits);
  // The smaller figure is the real ceiling: 5000 allowed by the descriptors against 20000
  // configured logs 5000 of 20000.
  log.Info("descriptor limit " + std::to_string(descriptors) + ": room for " +
           std::to_string(std::min(allowed, config.limits.maxRooms)) + " rooms of " +
           std::to_string(config.limits.maxRooms) + " (" + std::to_string(config.limits.matchRoomSize) +
           " descriptors a room and 256 spare)");
  // Declaration order matters from here on: locals are destroyed in reverse, so the stop handler
  // goes before the signal count, the server and the node it refers to, and the loop outlives them
  // all.
  platform::NetLoop loop;
  // A node of a fleet shares its directory; the single service keeps its own.
  std::optional<server::FleetNode> node;
  if (config.node.Enabled()) node.emplace(config.node, loop, log);
  server::RoomServer roomServer(config, loop, log, node ? &node->Directory() : nullptr);
  std::string error;
  if (!roomServer.Start(error)) {
    std::fprintf(stderr, "breakshot-server: %s\n", error.c_str());
    return 1;
  }
  // Comes after a successful Start, so the node is never handed a service that failed to start.
  if (node) node->Serve(roomServer.Service(), config.node.publicAddress);
  int signals = 0;
  platform::StopSignals stop(loop, [&](int) {
    // The first signal drains; a second one stops at once.
    if (++signals == 1) {
      roomServer.BeginDrain();
      if (node) node->BeginDrain();
      return;
    }
    roomServer.Exit("second stop signal: not waiting for the rooms");
  });
  loop.Run();
  return 0;
}

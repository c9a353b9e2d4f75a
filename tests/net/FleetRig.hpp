#pragma once
// A fleet in one process: a throwaway Redis, several service nodes sharing it on loopback, and
// devices, each connected to the node it is given. Every frame polls each node and steps each
// device's virtual clock; waits are for a state to be reached, bounded by a generous wall-clock
// limit, since Redis answers in its own time. The nodes' beats are short, so a lapse is quick.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/LoopbackRig.hpp"
#include "server/FleetNode.hpp"
#include "server/RedisLink.hpp"
#include "server/RoomServer.hpp"
#include "support/RedisProcess.hpp"

namespace net_testing {

class FleetRig {
 public:
  static constexpr server::FleetTimings kTimings{.lease = std::chrono::seconds(1),
                                                 .beat = std::chrono::milliseconds(150),
                                                 .callTimeout = std::chrono::milliseconds(500),
                                                 .ticketLife = std::chrono::milliseconds(3000)};

  FleetRig() = default;
  FleetRig(const FleetRig&) = delete;
  FleetRig& operator=(const FleetRig&) = delete;
  ~FleetRig();

  // Starts Redis and `nodes` nodes ("a", "b", ...); the reason if it cannot.
  std::optional<std::string> Start(std::size_t nodes, server::FleetTimings timings = kTimings);
  // A device whose service is node `node`.
  std::size_t AddDevice(std::size_t node);

  platform::App& Device(std::size_t i) { return *devices.at(i); }
  platform::NetworkClient& Client(std::size_t i) { return devices.at(i)->Network(); }
  NoticeRecorder& Notices(std::size_t i) { return *recorders.at(i); }
  server::RoomServer& Server(std::size_t node) { return *nodes.at(node)->server; }
  std::string Address(std::size_t node) const;
  support::RedisProcess& Redis() { return redis; }
  // Ends node `node` at once, as a killed process: its sockets close, nothing is said or removed.
  void KillNode(std::size_t node);
  // Node `node` drains, as on SIGTERM.
  void Drain(std::size_t node);

  void Frame();
  bool RunUntil(const std::function<bool()>& done);

  bool Connect(std::size_t i);
  // Joins `lobby` and asks for a random room as the game does, without waiting for the room.
  bool StartMatchmaking(std::size_t i, const platform::LobbyHandle& lobby);
  // A command on the rig's own Redis connection, waited for.
  server::RedisReply Ask(const std::vector<std::string>& command);

 private:
  struct Node {
    platform::Log log;
    platform::NetLoop loop;
    std::unique_ptr<server::FleetNode> fleet;
    std::unique_ptr<server::RoomServer> server;
  };

  support::RedisProcess redis;
  platform::NetLoop inspectLoop;
  std::unique_ptr<server::RedisLink> inspector;
  std::vector<std::unique_ptr<Node>> nodes;
  std::vector<std::unique_ptr<platform::App>> devices;
  std::vector<NoticeRecorder*> recorders;
};

}  // namespace net_testing

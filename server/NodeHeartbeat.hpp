#pragma once
// A node's presence in the fleet: a Redis hash with its public address and room count, which
// expires unless the next beat renews it, so a dead node drops out on its own. While the node
// takes new rooms its load (its room count) is also in the fleet's load set, where rooms are placed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "server/RedisLink.hpp"

namespace server {

struct NodeStatus {
  std::uint64_t rooms = 0;
  // False while draining or overloaded: no new rooms are placed here.
  bool takesRooms = true;
};

class NodeHeartbeat {
 public:
  using Status = std::function<NodeStatus()>;

  NodeHeartbeat(RedisLink& link, std::string nodeId, std::string publicAddress, std::chrono::seconds lease,
                Status status);

  // Publishes the node now; `done` learns whether Redis took it, and whether the listing was new
  // there (the first beat, or Redis lost it: expired, or restarted empty).
  using Done = std::function<void(bool published, bool fresh)>;
  void Beat(Done done = {});

 private:
  RedisLink& link;
  const std::string nodeId;
  const std::string publicAddress;
  const std::chrono::seconds lease;
  Status status;
};

}  // namespace server

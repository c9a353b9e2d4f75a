#pragma once
// A node's presence in the fleet: a Redis hash with its public address and room count, which
// expires unless the next beat renews it, so a dead node drops out on its own.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "server/RedisLink.hpp"

namespace server {

class NodeHeartbeat {
 public:
  using RoomCount = std::function<std::uint64_t()>;

  NodeHeartbeat(RedisLink& link, std::string nodeId, std::string publicAddress, std::chrono::seconds lease,
                RoomCount roomCount);

  // Publishes the node now; `done` learns whether Redis took it.
  void Beat(std::function<void(bool published)> done = {});

 private:
  RedisLink& link;
  const std::string nodeId;
  const std::string publicAddress;
  const std::chrono::seconds lease;
  RoomCount roomCount;
};

}  // namespace server

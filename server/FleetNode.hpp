#pragma once
// What a node of a fleet runs beside its rooms: its Redis connection and a heartbeat that keeps
// the node (its address and room count) listed while it lives.
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/core/Log.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "server/NodeHeartbeat.hpp"
#include "server/NodeSettings.hpp"
#include "server/RedisLink.hpp"

namespace server {

class FleetNode {
 public:
  // The node stays listed for `lease` after its last beat; it beats three times a lease.
  static constexpr std::chrono::seconds kLease{6};
  static constexpr std::chrono::milliseconds kCallTimeout{1000};

  FleetNode(const NodeSettings& settings, platform::NetLoop& loop, platform::Log& log,
            NodeHeartbeat::RoomCount roomCount);

  bool Listed() const { return listed; }

 private:
  void Beat();

  platform::Log& log;
  RedisLink link;
  NodeHeartbeat heartbeat;
  platform::NetTimer beats;
  bool listed = false;
};

}  // namespace server

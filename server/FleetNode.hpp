#pragma once
// What a node of a fleet runs beside its rooms: its Redis connection, the shared directory the
// room service uses, and a heartbeat. Each beat keeps the node listed (address, room count,
// load), refreshes the other nodes' player counts, sweeps lapsed nodes' rooms from the
// directory, and offers this node's open seats again. A node whose listing was gone from Redis
// (lapsed while Redis was away, or Redis restarted empty) claims its rooms' names again and
// writes its player counts again.
// A dead node's rooms leave the directory within a lease and a beat of its last beat (8 s by
// default): its listing lapses, and the next beat of any live node sweeps them.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "server/NodeHeartbeat.hpp"
#include "server/NodeSettings.hpp"
#include "server/RedisDirectory.hpp"
#include "server/RedisLink.hpp"
#include "server/RedisOutcomes.hpp"

namespace server {

class RoomService;

struct FleetTimings {
  // The node stays listed for `lease` after its last beat; it beats three times a lease.
  std::chrono::seconds lease{6};
  std::chrono::milliseconds beat{2000};
  std::chrono::milliseconds callTimeout{1000};
  std::chrono::milliseconds ticketLife = RedisDirectory::kTicketLife;
  // How soon a random join waiting on another node's room-maker asks again.
  std::chrono::milliseconds creationPoll{100};
};

class FleetNode {
 public:
  FleetNode(const NodeSettings& settings, platform::NetLoop& loop, platform::Log& log, FleetTimings timings = {});

  RedisDirectory& Directory() { return directory; }
  // Starts beating for `service`'s rooms, reached at `publicAddress`; the service must outlive
  // this node's beats, and this node the service's random joins (it polls for those waiting).
  void Serve(RoomService& service, const std::string& publicAddress);
  void BeginDrain();
  bool Listed() const { return listed; }

 private:
  void Beat();
  void PollCreations();

  platform::Log& log;
  const NodeSettings settings;
  const FleetTimings timings;
  RedisLink link;
  RedisDirectory directory;
  RedisOutcomes outcomes;
  std::optional<NodeHeartbeat> heartbeat;
  platform::NetTimer beats;
  // Runs only while random joins wait on other nodes' rooms.
  platform::NetTimer creationPolls;
  RoomService* service = nullptr;
  bool listed = false;
  // Whether a beat has been taken yet: a later beat that finds no listing means a lost lease.
  bool beaten = false;
};

}  // namespace server

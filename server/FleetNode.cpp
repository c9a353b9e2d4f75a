#include "server/FleetNode.hpp"

namespace server {

FleetNode::FleetNode(const NodeSettings& settings, platform::NetLoop& loop, platform::Log& log,
                     NodeHeartbeat::RoomCount roomCount)
    : log(log),
      link(loop, settings.redisHost, settings.redisPort, kCallTimeout),
      heartbeat(link, settings.nodeId, settings.publicAddress, kLease, std::move(roomCount)),
      beats(loop) {
  Beat();
  beats.Every(kLease / 3, [this] { Beat(); });
}

void FleetNode::Beat() {
  heartbeat.Beat([this](bool published) {
    // Say it once when the directory is lost or found again, not on every beat.
    if (published != listed)
      published ? log.Info("node listed in the directory") : log.Warning("directory unreachable");
    listed = published;
  });
}

}  // namespace server

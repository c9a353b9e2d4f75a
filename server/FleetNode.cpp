#include "server/FleetNode.hpp"

#include <utility>

#include "server/RoomService.hpp"

namespace server {

FleetNode::FleetNode(const NodeSettings& nodeSettings, platform::NetLoop& loop, platform::Log& log,
                     FleetTimings fleetTimings)
    : log(log),
      settings(nodeSettings),
      timings(fleetTimings),
      link(loop, settings.redisHost, settings.redisPort, timings.callTimeout),
      directory(link, settings.nodeId, timings.lease, timings.ticketLife),
      outcomes(link, settings.nodeId),
      beats(loop),
      creationPolls(loop) {}

void FleetNode::Serve(RoomService& roomService, const std::string& publicAddress) {
  service = &roomService;
  // A player whose link is cut comes back to this node, which holds its room, ready or not.
  service->SetRejoinAddress(publicAddress);
  service->Settlement().ShareThrough(outcomes);
  heartbeat.emplace(link, settings.nodeId, publicAddress, timings.lease, [this] {
    return NodeStatus{.rooms = service->Metrics().rooms, .takesRooms = service->TakesRooms()};
  });
  // The fleet hears at once that this node stops or starts taking rooms, not a beat later.
  service->WhenReadinessChanges([this] { Beat(); });
  // Whatever an earlier run under this id left behind names rooms that no longer exist.
  directory.Sweep(true);
  service->WhenWaitingOnCreations([this] { creationPolls.Every(timings.creationPoll, [this] { PollCreations(); }); });
  Beat();
  beats.Every(timings.beat, [this] { Beat(); });
}

void FleetNode::PollCreations() {
  service->RetryCreationWaits();
  if (!service->WaitsOnCreations()) creationPolls.Cancel();
}

void FleetNode::BeginDrain() {
  directory.Drain();
  if (heartbeat) Beat();
}

void FleetNode::Beat() {
  heartbeat->Beat([this](bool published, bool fresh) {
    directory.NoteReachable(published);
    // Say it once when the directory is lost or found again, not on every beat.
    if (published != listed)
      published ? log.Info("node listed in the directory") : log.Warning("directory unreachable");
    listed = published;
    if (!published) return;
    // Listed anew: Redis may have restarted empty between two beats, forgetting names and counts.
    // Past the first beat, this node's lease was lost: the fleet may already have voided its
    // matches, so they end void here too, before any of them records another result.
    if (fresh && std::exchange(beaten, true)) {
      log.Warning("this node's lease lapsed: its running matches end void");
      service->VoidRunningMatches();
    }
    if (fresh) {
      service->ClaimRoomNames();
      directory.PublishCounts();
    }
    directory.Sweep(false);
    directory.Refresh();
    service->OfferOpenSeats();
    service->DirectoryAnswers();
  });
}

}  // namespace server

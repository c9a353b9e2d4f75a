#pragma once
// The room service's rules, apart from the sockets: the master (players by game version, lobbies,
// random matchmaking, room creation, through the room directory) and the rooms (actors, networked
// objects, relayed calls, the buffered store). It runs on one thread, so every request is handled
// whole before the next: two random joins can never both create a room or overfill one.
// A send may cut off a slow reader, and the transport then reports the close at once, from inside
// the handler that sent: such closes wait until the outermost handler has finished, so no handler
// ever finds its peer, its room or the actor list it walks changed under it.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/net/protocol/Messages.hpp"
#include "platform/net/protocol/MethodTable.hpp"
#include "platform/net/transport/WsServerHost.hpp"
#include "server/DeferredShots.hpp"
#include "server/MatchRooms.hpp"
#include "server/MatchSettlement.hpp"
#include "server/MatchWatch.hpp"
#include "server/Room.hpp"
#include "server/RoomDirectory.hpp"
#include "server/SeatTokens.hpp"
#include "server/ServiceLimits.hpp"
#include "server/ServiceMetrics.hpp"
#include "server/TokenBucket.hpp"

namespace server {

using TimePoint = std::chrono::steady_clock::time_point;

class Outbox {
 public:
  virtual ~Outbox() = default;
  virtual void Send(platform::ConnectionId peer, const platform::SharedBytes& bytes) = 0;
  virtual void Close(platform::ConnectionId peer) = 0;
  // Closes with a policy close frame whose reason tells the peer what it sent that is refused.
  virtual void Refuse(platform::ConnectionId peer, const std::string& reason) = 0;
  // How many unsent bytes the peer may have queued before it is cut off as a slow reader.
  virtual void LimitQueue(platform::ConnectionId peer, std::size_t maxQueuedBytes) = 0;
};

class RoomService final : private RoomCalls {
 public:
  // `shots`: where the match rooms' referees have their shots played; none: on this thread, on
  // the next RefereeTick.
  RoomService(ServiceLimits limits, Outbox& outbox, RoomDirectory& directory, platform::Log& log,
              ShotRunner* shots = nullptr);

  void OnOpen(platform::ConnectionId peer, TimePoint now);
  void OnMessage(platform::ConnectionId peer, std::span<const std::uint8_t> bytes, TimePoint now);
  void OnClose(platform::ConnectionId peer);
  // A message the transport refused (over the size cap) still counts as dropped.
  void CountDropped() { ++dropped; }
  // A connection the transport cut off: too slow a reader, a message over the cap, a text frame.
  void CountCutOff() { ++cutOffs; }
  // Times out silent peers, ends stale reservations, refreshes the rate figures.
  void Tick(TimePoint now);
  // Runs the match rooms' referees: rulings whose shot has played out, clocks that have run out.
  // The owner calls it often (RoomServer: every refereeTickSeconds).
  void RefereeTick(TimePoint now);
  // The position new match rooms open on (tests set one up; the game's rooms open on the rack).
  void OpenMatchesOn(referee::RefereeSetup position) { matchRooms.OpenOn(std::move(position)); }
  // The referee of a match room; null for any other room.
  const referee::MatchReferee* RefereeOf(RoomId room) const { return matchRooms.Referee(room); }

  // Where a device of one of this node's matches comes back to after a cut link; empty: wherever
  // it was connected (a single service).
  void SetRejoinAddress(std::string address) { rejoinAddress = std::move(address); }
  // Seats of running matches held for players whose link was cut.
  std::size_t HeldSeats() const;
  // Where the outcomes of this service's matches are recorded (MatchSettlement::RecordIn).
  MatchSettlement& Settlement() { return settlement; }

  // No new rooms from now on; running rooms finish.
  void BeginDrain();
  bool Draining() const { return draining; }
  bool Drained() const { return draining && rooms.empty(); }
  // While the loop runs too late, new rooms are refused; players in rooms, and those coming to a
  // seat in one of this node's rooms, go on.
  void SetOverloaded(bool overloaded);
  bool Overloaded() const { return overloaded; }
  // Called when the service starts or stops taking new rooms (overloaded, or draining).
  void WhenReadinessChanges(std::function<void()> changed) { onReadinessChange = std::move(changed); }
  bool TakesRooms() const { return !draining && !overloaded; }
  ServiceMetrics Metrics() const;

  // For a node of a fleet, on its heartbeat: offers every open seat again (a claim whose player
  // never came lapses, and a restarted directory forgets), and claims every room's name again.
  void OfferOpenSeats();
  void ClaimRoomNames();
  // This node lost its lease: its running matches end void (recorded so, write-if-absent).
  void VoidRunningMatches() { matchRooms.VoidRunning(); }
  // The shared directory answers (each beat of a node): the matchmaking that waited on it goes ahead.
  void DirectoryAnswers();
  // Random joins waiting on a room a player of another node is making: `started` is called when
  // the first one starts waiting, so the node polls (RetryCreationWaits) only while any wait.
  void WhenWaitingOnCreations(std::function<void()> started) { onCreationWait = std::move(started); }
  bool WaitsOnCreations() const { return !creationWaits.empty(); }
  void RetryCreationWaits();

 private:
  struct Peer {
    Peer(platform::ConnectionId id, const ServiceLimits& limits, TimePoint now)
        : id(id), bucket(limits.messagesPerSecond, limits.messageBurst, now), lastHeard(now) {}
    platform::ConnectionId id;
    bool greeted = false;
    bool warnedMalformed = false;
    bool loggedRefereeRefusal = false;
    bool loggedRefusal = false;
    std::string gameVersion;
    std::string name;
    std::string userId;
    std::string lobby;
    std::uint64_t roomId = 0;
    std::int32_t actor = 0;
    // The lobby of the random-join reservation this peer holds, if any.
    std::optional<LobbyKey> reservation;
    // Since when this peer's matchmaking has waited for an unreachable directory.
    std::optional<TimePoint> waitingForDirectory;
    // Since when this peer's random join has waited on rooms others were about to make.
    std::optional<TimePoint> waitingForCreation;
    platform::IncomingMethods inMethods;
    platform::OutgoingMethods outMethods;
    TokenBucket bucket;
    TimePoint lastHeard;
  };
  // A peer whose random join found nothing is about to create a room; others wait for it.
  // Marks a handler as running; the last one to finish carries out the closes that waited.
  class Busy {
   public:
    explicit Busy(RoomService& service) : service(service) { ++service.busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy();

   private:
    RoomService& service;
  };
  // A random join or creation held until the next beat: the directory was out of reach.
  struct HeldRequest {
    platform::ConnectionId peer = 0;
    LobbyKey lobby;
    std::variant<platform::JoinRandomRoomRequest, platform::CreateRoomRequest> request;
  };
  struct Reservation {
    platform::ConnectionId creator = 0;
    TimePoint expires;
    std::deque<platform::ConnectionId> waiting;
  };
  // Random joins of a lobby waiting on others' creations, asked again one at a time, in order: a
  // seat offered goes to the first, not to a crowd all claiming it at once.
  struct CreationWait {
    std::deque<platform::ConnectionId> queue;
    platform::ConnectionId retrying = 0;
  };

  void Handle(Peer& peer, const platform::HelloRequest& m);
  void Handle(Peer& peer, const platform::SetNameRequest& m);
  void Handle(Peer& peer, const platform::JoinLobbyRequest& m);
  void Handle(Peer& peer, const platform::JoinRandomRoomRequest& m);
  void Handle(Peer& peer, const platform::CreateRoomRequest& m);
  void Handle(Peer& peer, const platform::LeaveRoomRequest& m);
  void Handle(Peer& peer, const platform::InstantiateRequest& m);
  void Handle(Peer& peer, const platform::DestroyRequest& m);
  void Handle(Peer& peer, const platform::CallRequest& m);
  void Handle(Peer& peer, const platform::StateRequest& m);
  void Handle(Peer& peer, const platform::PingRequest& m);
  void Handle(Peer& peer, const platform::RedeemTicketRequest& m);
  void Handle(Peer& peer, const platform::RejoinRequest& m);
  void Handle(Peer& peer, const platform::SettleRequest& m);

  void CloseNow(platform::ConnectionId id);
  void CloseDeferred();
  void JoinRandom(Peer& peer);
  void SeatClaimed(platform::ConnectionId id, const std::optional<SeatClaim>& claim);
  void WaitForRoom(Peer& peer);
  void CreationReserved(platform::ConnectionId id, bool mine);
  void WaitOnCreation(Peer& peer, bool first);
  void RetryNextWaiter(const LobbyKey& lobby);
  std::optional<LobbyKey> EndRetry(platform::ConnectionId id);
  void ContinueRetries(platform::ConnectionId id);
  void RoomPlaced(platform::ConnectionId id, const LobbyKey& lobby, const platform::CreateRoomRequest& request,
                  const std::optional<Handoff>& elsewhere);
  void CreateHere(Peer& peer, const platform::CreateRoomRequest& request);
  void TicketRedeemed(platform::ConnectionId id, const std::optional<TicketGrant>& grant);
  void HandOff(Peer& peer, const Handoff& handoff);
  void AwaitDirectory(Peer& peer, platform::Failure failure, HeldRequest held);
  void RefuseLapsedWaits();
  void NameClaimed(platform::ConnectionId id, const LobbyKey& lobby, RoomId roomId,
                   const platform::CreateRoomRequest& request, const std::string& name, bool claimed);
  void ReleaseReservation(Peer& peer);
  void MoveToLobby(Peer& peer, const std::string& lobby);
  void Enter(Peer& peer, Room& room);
  void Leave(Peer& peer);
  // Takes the actor out of the room, telling the others; the room may close.
  void RemoveActor(Room& room, std::int32_t actor, const std::string& name);
  // Sends a player entering the room (or coming back to it) what the room holds.
  void SendRoom(Peer& peer, Room& room, std::int32_t actor);
  // The peer's link was cut in a running match: true when its seat is held.
  bool HoldSeat(Peer& peer);
  void TakeSeatBack(Peer& peer, Room& room, std::int32_t actor);
  // Once a match is decided, the seats it held go: their players come back to a settled match.
  void ReleaseHeldSeats();
  void CloseRoomIfEmpty(Room& room);
  void RefreshOpen(const Room& room);
  Room* RoomOf(const Peer& peer);
  Room* FindRoom(RoomId id);
  std::string Qualified(std::uint64_t number) const;
  static LobbyKey LobbyOf(const Peer& peer) { return {.gameVersion = peer.gameVersion, .lobby = peer.lobby}; }
  static LobbyKey LobbyOf(const Room& room) {
    return {.gameVersion = room.Setup().gameVersion, .lobby = room.Setup().lobby};
  }

  void CallRoom(RoomId room, std::int32_t sender, std::int32_t except, std::int32_t view, std::string_view method,
                const platform::NetArgs& args, referee::Keep keep) override;
  void AsHandler(const std::function<void()>& work) override;
  void MatchStarted(RoomId room) override;
  void MatchDecided(RoomId room, const referee::Ruling& ruling,
                    const std::function<std::int32_t(std::int32_t actor)>& seatOf) override;
  void CallActor(RoomId room, std::int32_t actor, std::int32_t view, std::string_view method,
                 const platform::NetArgs& args) override;
  void RefuseInMatch(Peer& peer, const std::string& why);

  void Send(Peer& peer, const platform::ServerMessage& message);
  void SendCall(Peer& to, std::int32_t sender, std::int32_t viewId, const std::string& method,
                const platform::NetArgs& args);
  template <class Each>
  void ForOthers(Room& room, const Peer& except, Each&& each);
  void Refuse(Peer& peer, platform::Failure failure, std::int32_t code, const std::string& message);
  void Drop(Peer& peer, const std::string& why);
  void CloseRefused(Peer& peer, const std::string& reason);
  Peer* FindPeer(platform::ConnectionId id);

  ServiceLimits limits;
  Outbox& outbox;
  RoomDirectory& directory;
  platform::Log& log;
  std::unordered_map<platform::ConnectionId, std::unique_ptr<Peer>> peers;
  std::unordered_map<RoomId, std::unique_ptr<Room>> rooms;
  std::map<LobbyKey, Reservation> reservations;
  std::map<LobbyKey, CreationWait> creationWaits;
  std::function<void()> onCreationWait;
  std::function<void()> onReadinessChange;
  RoomId nextRoomId = 1;
  int busy = 0;
  std::vector<platform::ConnectionId> deferredCloses;
  // Decided matches whose held seats wait to go, after the handler that decided them.
  std::vector<RoomId> decidedRooms;
  SeatTokens seatTokens;
  MatchSettlement settlement;
  std::string rejoinAddress;
  TimePoint now{};
  bool draining = false;
  bool overloaded = false;
  std::uint64_t busyRefusals = 0;
  std::uint64_t outdatedClients = 0;
  std::uint64_t messages = 0;
  std::uint64_t dropped = 0;
  std::uint64_t refusals = 0;
  std::uint64_t cutOffs = 0;
  std::uint64_t refusedCalls = 0;
  std::uint64_t handoffs = 0;
  MatchWatch matches;
  DeferredShots deferredShots;
  ShotRunner& shotRunner;
  MatchRooms matchRooms;
  std::vector<HeldRequest> heldForDirectory;
  std::uint64_t messagesAtLastTick = 0;
  TimePoint lastTick{};
  double messagesPerSecond = 0.0;
};

}  // namespace server

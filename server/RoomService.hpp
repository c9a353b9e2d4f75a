#pragma once
// The room service's rules, apart from the sockets: the master (players by game version, lobbies,
// random matchmaking, room creation) and the rooms (actors, networked objects, relayed calls, the
// buffered store). It runs on one thread, so every request is handled whole before the next: two
// random joins can never both create a room or overfill one.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/core/Log.hpp"
#include "platform/net/protocol/Messages.hpp"
#include "platform/net/protocol/MethodTable.hpp"
#include "platform/net/transport/WsServerHost.hpp"
#include "server/Room.hpp"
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
};

class RoomService {
 public:
  RoomService(ServiceLimits limits, Outbox& outbox, platform::Log& log);

  void OnOpen(platform::ConnectionId peer, TimePoint now);
  void OnMessage(platform::ConnectionId peer, std::span<const std::uint8_t> bytes, TimePoint now);
  void OnClose(platform::ConnectionId peer);
  // A message the transport refused (over the size cap) still counts as dropped.
  void CountDropped() { ++dropped; }
  // Times out silent peers, ends stale reservations, refreshes the rate figures.
  void Tick(TimePoint now);

  // No new rooms from now on; running rooms finish.
  void BeginDrain();
  bool Draining() const { return draining; }
  bool Drained() const { return draining && rooms.empty(); }
  ServiceMetrics Metrics() const;

 private:
  struct Peer {
    Peer(platform::ConnectionId id, const ServiceLimits& limits, TimePoint now)
        : id(id), bucket(limits.messagesPerSecond, limits.messageBurst, now), lastHeard(now) {}
    platform::ConnectionId id;
    bool greeted = false;
    bool warnedMalformed = false;
    std::string gameVersion;
    std::string name;
    std::string userId;
    std::string lobby;
    std::uint64_t roomId = 0;
    std::int32_t actor = 0;
    // The lobby key of the random-join reservation this peer holds, if any.
    std::string reservation;
    platform::IncomingMethods inMethods;
    platform::OutgoingMethods outMethods;
    TokenBucket bucket;
    TimePoint lastHeard;
  };
  // A peer whose random join found nothing is about to create a room; others wait for it.
  struct Reservation {
    platform::ConnectionId creator = 0;
    TimePoint expires;
    std::deque<platform::ConnectionId> waiting;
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

  void JoinRandom(Peer& peer, TimePoint now);
  void ReleaseReservation(Peer& peer);
  void Enter(Peer& peer, Room& room);
  void Leave(Peer& peer);
  void CloseRoomIfEmpty(Room& room);
  void RefreshOpen(const Room& room);
  Room* RoomOf(const Peer& peer);
  Room* FindRandomRoom(const Peer& peer);
  static std::string LobbyKey(const std::string& version, const std::string& lobby) { return version + '\n' + lobby; }
  static std::string LobbyKey(const Peer& peer) { return LobbyKey(peer.gameVersion, peer.lobby); }
  static std::string RoomKey(const std::string& version, const std::string& name) { return version + '\n' + name; }

  void Send(Peer& peer, const platform::ServerMessage& message);
  void SendCall(Peer& to, std::int32_t sender, std::int32_t viewId, const std::string& method,
                const platform::NetArgs& args);
  template <class Each>
  void ForOthers(Room& room, const Peer& except, Each&& each);
  void Refuse(Peer& peer, platform::Failure failure, std::int32_t code, const std::string& message);
  void Drop(Peer& peer, const std::string& why);
  std::int32_t PlayersOnline(const std::string& gameVersion) const;
  Peer* FindPeer(platform::ConnectionId id);

  ServiceLimits limits;
  Outbox& outbox;
  platform::Log& log;
  std::unordered_map<platform::ConnectionId, std::unique_ptr<Peer>> peers;
  std::unordered_map<std::uint64_t, std::unique_ptr<Room>> rooms;
  std::unordered_map<std::string, std::uint64_t> roomsByName;
  // Per lobby key, the rooms a random join can find, oldest first.
  std::unordered_map<std::string, std::set<std::uint64_t>> openRooms;
  std::unordered_map<std::string, Reservation> reservations;
  std::unordered_map<std::string, std::int32_t> playersByVersion;
  std::uint64_t nextRoomId = 1;
  TimePoint now{};
  bool draining = false;
  std::uint64_t messages = 0;
  std::uint64_t dropped = 0;
  std::uint64_t messagesAtLastTick = 0;
  TimePoint lastTick{};
  double messagesPerSecond = 0.0;
};

}  // namespace server

#pragma once
// The device's client of the room service: connection, lobbies, rooms, networked objects and
// remote calls. Everything runs on the frame thread: the device calls Dispatch once per frame,
// which polls the socket and delivers what arrived (notices to NetworkCallbacks components, calls
// to views) unless a scene load is pending, in which case it all waits for the new scene.
// In offline mode no service is needed and every call runs locally.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/net/LobbyDescriptor.hpp"
#include "platform/net/LocalService.hpp"
#include "platform/net/NetworkSettings.hpp"
#include "platform/net/RoomOptions.hpp"
#include "platform/net/protocol/Delivery.hpp"
#include "platform/net/protocol/Messages.hpp"
#include "platform/net/protocol/MethodTable.hpp"
#include "platform/net/protocol/NetValue.hpp"

namespace platform {

class Clock;
class GameObject;
class Log;
class NetLoop;
class NetworkCallbacks;
class NetworkView;
class Scene;
class SceneManager;
class WsClientLink;

enum class ConnectionState { Disconnected, Connecting, OnMaster, InLobby, InRoom };

// Why the last connection ended: this device asked; the service was never reached (or never
// greeted this device); or a connection that was up was lost.
enum class DisconnectCause { Requested, Unreachable, Lost };

struct NetworkCounters {
  std::uint64_t sent = 0;
  // The WebSocket messages those went out in.
  std::uint64_t batchesSent = 0;
  // The bytes of those WebSocket messages, and of the ones that arrived.
  std::uint64_t bytesSent = 0;
  std::uint64_t bytesReceived = 0;
  std::uint64_t received = 0;
  // Messages from the service that could not be read or named nothing known.
  std::uint64_t refused = 0;
};

class NetworkClient {
 public:
  NetworkClient(Scene& scene, SceneManager& scenes, Log& log, const Clock& clock);
  NetworkClient(const NetworkClient&) = delete;
  NetworkClient& operator=(const NetworkClient&) = delete;
  ~NetworkClient();

  NetworkSettings& Settings() { return settings; }
  // Lets the client start a service in this process when none is configured and none answers.
  void SetLocalServiceStarter(LocalServiceStarter starter) { localStarter = std::move(starter); }
  bool RunsLocalService() const { return localService != nullptr; }

  // Connection.
  bool ConnectUsingSettings(std::string gameVersion);
  void Disconnect();
  void SetPlayerName(std::string name);
  const std::string& PlayerName() const { return playerName; }
  void SetOfflineMode(bool on);
  bool OfflineMode() const { return offline; }
  ConnectionState State() const { return state; }
  DisconnectCause LastDisconnectCause() const { return lastDisconnectCause; }
  bool IsConnected() const { return state != ConnectionState::Disconnected && state != ConnectionState::Connecting; }
  bool InLobby() const { return state == ConnectionState::InLobby; }
  bool InRoom() const { return state == ConnectionState::InRoom; }
  const std::string& GameVersion() const { return gameVersion; }
  // Every connected player of this game version, this one included, as last reported.
  int PlayersOnline() const;

  // Matchmaking.
  void JoinLobby(const LobbyHandle& lobby);
  // The lobby last joined: the same object that was passed to JoinLobby.
  const LobbyHandle& CurrentLobby() const { return currentLobby; }
  void JoinRandomRoom();
  void CreateRoom(std::string roomName, RoomOptions options);
  void LeaveRoom();

  // The room.
  const std::string& RoomName() const { return room.name; }
  int RoomPlayerCount() const { return InRoom() ? static_cast<int>(room.players.size()) : 0; }
  int RoomMaxPlayers() const { return room.maxPlayers; }
  const std::vector<RoomPlayer>& Players() const { return room.players; }
  std::int32_t LocalActor() const { return room.actor; }
  // The lowest actor number in the room; it owns the scene views.
  std::int32_t MasterActor() const;
  bool IsMasterClient() const { return InRoom() && MasterActor() == room.actor; }
  // The actor whose call or state is being delivered right now (the local actor for local runs).
  std::int32_t CallSender() const { return callSender; }

  // Networked objects: created from a scene template on every device in the room (and on later
  // entrants), removed on every device.
  GameObject* Instantiate(std::string_view templateName, Vec3 position, Quat rotation);
  void Destroy(GameObject& object);
  // Loads a scene; what arrives meanwhile waits until its objects exist.
  void LoadScene(std::string_view sceneName);

  // The device's network step: polls the socket and delivers what arrived.
  void Dispatch();

  NetworkCounters Counters() const { return counters; }
  // From the last ping sent to its answer, on the device's clock; none before the first answer.
  std::optional<double> RoundTripSeconds() const { return roundTrip; }

  // For NetworkView.
  void Call(NetworkView& view, std::string_view method, Delivery delivery, const NetArgs& args);
  void SendState(NetworkView& view, NetArgs values);
  void RegisterSceneView(NetworkView& view, std::int32_t id);
  void Unregister(const NetworkView& view);
  NetworkView* FindView(std::int32_t id) const;

 private:
  struct Room {
    std::string name;
    std::int32_t actor = 0;
    std::int32_t maxPlayers = 0;
    std::vector<RoomPlayer> players;
    std::int32_t nextViewId = 0;
  };
  // A seat or room on another node of the fleet: the link moves there, and until the ticket is
  // redeemed nothing of the new link reaches the components, which still see the lobby.
  struct Move {
    std::string ticket;
    // What the request that led here reports if the move fails.
    Failure purpose = Failure::JoinRandom;
    // Where it came from, and whether it was in a lobby there, to go back to if the node is not reached.
    std::string from;
    bool inLobby = false;
  };
  // The room's node was never reached; the link goes back where it came from.
  struct MoveFailedNotice {
    std::string reason;
  };
  struct DisconnectedNotice {
    std::string reason;
    DisconnectCause cause = DisconnectCause::Unreachable;
  };
  using Incoming = std::variant<ServerMessage, DisconnectedNotice, MoveFailedNotice>;

  void OpenLink(const std::string& url);
  void OnLinkOpen();
  void OnLinkMessage(std::span<const std::uint8_t> batch);
  void OnLinkClosed(const std::string& reason);
  bool TryLocalService();
  void DropLink();
  void Send(const ClientMessage& message);
  void SendPending();
  void SendPingIfDue();
  void CheckLiveness();
  void GiveUp(const std::string& reason, DisconnectCause cause);
  bool CanUseRoom(std::string_view what) const;
  void EnterOfflineRoom(std::string roomName, std::int32_t maxPlayers);

  void Handle(const Incoming& item);
  void Handle(const ServerMessage& message);
  void Handle(const DisconnectedNotice& notice);
  void Handle(const MoveFailedNotice& notice);
  void ReportReturn();
  void Handle(const ConnectedEvent& event);
  void Handle(const LobbyJoinedEvent& event);
  void Handle(const RoomJoinedEvent& event);
  void Handle(const FailureEvent& event);
  void Handle(const LeftRoomEvent& event);
  void Handle(const PlayerEnteredEvent& event);
  void Handle(const PlayerLeftEvent& event);
  void Handle(const InstantiatedEvent& event);
  void Handle(const DestroyedEvent& event);
  void Handle(const CallEvent& event);
  void Handle(const StateEvent& event);
  void Handle(const PongEvent& event);
  void Handle(const MoveEvent& event);
  bool MayMoveTo(const std::string& address) const;

  GameObject* Build(const Creation& creation, std::int32_t owner);
  void RunLocally(NetworkView& view, std::string_view method, const NetArgs& args);
  void ClearRoom();
  void NumberSceneViews();
  template <class Notice>
  void Notify(Notice&& notice);

  Scene& scene;
  SceneManager& scenes;
  Log& log;
  const Clock& clock;
  NetworkSettings settings;
  LocalServiceStarter localStarter;
  std::unique_ptr<LocalService> localService;
  std::unique_ptr<NetLoop> loop;
  std::unique_ptr<WsClientLink> link;
  std::string linkUrl;
  bool triedLocalService = false;
  bool linkOpen = false;
  // The service has greeted this device on the current link.
  bool greeted = false;
  double linkOpenedAt = 0.0;
  // When the first keep-alive since the service was last heard went out; none while answered.
  std::optional<double> unansweredSince;
  DisconnectCause lastDisconnectCause = DisconnectCause::Unreachable;

  std::string gameVersion;
  std::string playerName;
  bool offline = false;
  ConnectionState state = ConnectionState::Disconnected;
  int playersOnline = 0;
  LobbyHandle currentLobby;
  LobbyHandle requestedLobby;
  // The matchmaking request last sent, and the move it led to, if any.
  Failure lastRequest = Failure::JoinRandom;
  std::optional<Move> move;
  // Back from a failed move: the failure to report once the lobby is joined again (if it was in one).
  std::optional<FailureEvent> returning;
  bool returningToLobby = false;
  Room room;
  std::int32_t callSender = 0;

  std::unordered_map<std::int32_t, Ref<NetworkView>> views;
  OutgoingMethods outMethods;
  IncomingMethods inMethods;
  std::deque<Incoming> incoming;
  std::vector<std::uint8_t> pending;
  double nextSendAt = 0.0;
  double nextPingAt = 0.0;
  std::uint32_t pingStamp = 0;
  double pingSentAt = 0.0;
  std::optional<double> roundTrip;
  NetworkCounters counters;
};

}  // namespace platform

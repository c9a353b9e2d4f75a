/*
 * Keeps one device in step with a room service: requests become batched messages on a link, and
 * what comes back becomes room state, scene objects, view calls and notices. Arrivals wait in one
 * queue, which the per-frame step drains in order through the Handle overloads, pausing while a
 * scene load is pending. Offline lobby and room requests queue the same events a service would
 * send, so both modes share those handlers. When the service moves the device to another node, the
 * link is replaced while the connection state stays as it was; the pending move, or the return
 * from a failed one, decides how the next greeting, failure or closure is read.
 */
#include "platform/net/NetworkClient.hpp"

#include <algorithm>

#include "platform/core/Clock.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/net/NetworkCallbacks.hpp"
#include "platform/net/NetworkView.hpp"
#include "platform/net/protocol/MessageBatch.hpp"
#include "platform/net/protocol/MessageCodec.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "platform/net/transport/WsClientLink.hpp"
#include "platform/net/transport/WsUrl.hpp"

namespace platform {

namespace {
// Not zero, so offline objects take view ids from kViewBlock + 1 up and cannot collide with scene
// views, whose ids stay below kViewBlock.
constexpr std::int32_t kOfflineActor = 1;
constexpr double kSendSlackSeconds = 1e-4;
// The longest length prefix a batch gives a message.
constexpr std::size_t kLengthPrefixBytes = 5;

std::string Where(const NetworkView& view) {
  return "view " + std::to_string(view.ViewId()) + " (\"" + view.GetObject().Name() + "\")";
}
}  // namespace

NetworkClient::NetworkClient(Scene& scene, SceneManager& scenes, Log& log, const Clock& clock)
    : scene(scene), scenes(scenes), log(log), clock(clock), loop(std::make_unique<NetLoop>()) {
  // A loaded scene brings views without ids; they are numbered before Dispatch resumes delivering
  // calls to them.
  scenes.AddAfterLoadListener([this](const std::string&) { NumberSceneViews(); });
}

// Members die in reverse order of declaration, so the incoming queue would go before the link. The
// link's callbacks capture this, so the link goes first, while all they touch still exists.
NetworkClient::~NetworkClient() { link.reset(); }

// True means only that an attempt has begun. The outcome comes through Dispatch, as
// OnConnectedToMaster or OnDisconnected.
bool NetworkClient::ConnectUsingSettings(std::string version) {
  if (offline) {
    log.Warning("not connecting: the network client is in offline mode");
    return false;
  }
  if (state != ConnectionState::Disconnected) {
    log.Warning("not connecting: already connected or connecting");
    return false;
  }
  gameVersion = std::move(version);
  state = ConnectionState::Connecting;
  triedLocalService = false;
  OpenLink(settings.serverUrl.empty() ? "ws://127.0.0.1:" + std::to_string(settings.localPort) : settings.serverUrl);
  return true;
}

// Replaces the link and resets what belongs to a single link. It leaves state, move and returning
// alone, which lets a change of node go unnoticed by the components.
void NetworkClient::OpenLink(const std::string& url) {
  linkOpen = false;
  greeted = false;
  // The greeting timeout runs from here, so it covers the time taken to open the socket as well as
  // the wait for the greeting.
  linkOpenedAt = clock.Now();
  unansweredSince.reset();
  linkUrl = url;
  // Gathered for the old link, they name methods by its ids.
  pending.clear();
  // Method ids hold for one link only, so both directions start again with empty tables.
  outMethods = {};
  inMethods = {};
  link = std::make_unique<WsClientLink>(
      *loop, ClientLinkEvents{.onOpen = [this] { OnLinkOpen(); },
                              .onMessage = [this](std::span<const std::uint8_t> bytes) { OnLinkMessage(bytes); },
                              .onClose = [this](const std::string& reason) { OnLinkClosed(reason); }});
  std::string error;
  // A failure to open is queued, not returned: listeners hear of it from Dispatch, with the
  // notice's default cause, Unreachable.
  if (!link->Open(url, {.caFile = settings.caFile, .verifyPeer = settings.verifyPeer}, error)) {
    incoming.push_back(DisconnectedNotice{error});
  }
}

// None of these messages waits for the send tick, so each leaves at once and the hello is first on
// the wire. A ticket or a lobby request follows only when the link was opened for a move or for
// the way back from one.
void NetworkClient::OnLinkOpen() {
  linkOpen = true;
  log.Info("connected to the room service at " + linkUrl);
  Send(HelloRequest{.gameVersion = gameVersion, .playerName = playerName});
  if (move) Send(RedeemTicketRequest{.ticket = move->ticket});
  // currentLobby is set here: returningToLobby comes from Move::inLobby, which is true only with a
  // current lobby.
  if (returning && returningToLobby) Send(JoinLobbyRequest{.lobby = currentLobby->name});
  nextPingAt = clock.Now() + settings.pingIntervalSeconds;
}

// Runs inside the loop's Poll. An unreadable message is dropped alone and its neighbours are kept;
// broken framing loses the remainder of the batch, but the messages already split off stay queued.
void NetworkClient::OnLinkMessage(std::span<const std::uint8_t> batch) {
  counters.bytesReceived += batch.size();
  // Any bytes prove the service is alive, not just the answer to a ping.
  unansweredSince.reset();
  const bool framed = MessageBatch::Split(batch, [this](std::span<const std::uint8_t> bytes) {
    ++counters.received;
    std::optional<ServerMessage> message = MessageCodec::DecodeServer(bytes);
    if (!message) {
      ++counters.refused;
      log.Warning("dropped an unreadable message from the room service (" + std::to_string(bytes.size()) + " bytes)");
      return;
    }
    // Noted on arrival, not in the handler: a scene load can hold the queue back, and meanwhile
    // CheckLiveness and OnLinkClosed must know that the greeting came.
    if (std::holds_alternative<ConnectedEvent>(*message)) greeted = true;
    incoming.push_back(std::move(*message));
  });
  if (!framed) {
    ++counters.refused;
    log.Warning("dropped the rest of a broken batch from the room service");
  }
}

// Picks one of three outcomes: a first link that never opened may fall back to a service in this
// process, a move that was never greeted goes back to its old node, and anything else ends the
// connection.
void NetworkClient::OnLinkClosed(const std::string& reason) {
  const bool everOpen = linkOpen;
  linkOpen = false;
  if (!everOpen && !move && settings.serverUrl.empty() && TryLocalService()) return;
  // Without the greeting the ticket's node counts as not reached, so the device returns instead of
  // disconnecting.
  if (move && !greeted) return incoming.push_back(MoveFailedNotice{reason});
  // A device that was moving between nodes had a connection: losing the new one loses it.
  const bool hadConnection = greeted || move || returning;
  incoming.push_back(DisconnectedNotice{reason, hadConnection ? DisconnectCause::Lost : DisconnectCause::Unreachable});
}

// Gets one try per connect request, and none once a local service exists, so a local link that
// fails to open ends as a disconnect instead of starting services in a loop.
bool NetworkClient::TryLocalService() {
  if (triedLocalService || !localStarter || localService) return false;
  triedLocalService = true;
  std::string error;
  localService = localStarter(settings.localPort, error);
  if (!localService) {
    log.Warning("cannot start the room service in this process: " + error);
    return false;
  }
  log.Info("started the room service in this process on port " + std::to_string(localService->Port()));
  // Uses the port the service reports, not the one that was asked for.
  OpenLink("ws://127.0.0.1:" + std::to_string(localService->Port()));
  return true;
}

// Unsent messages are discarded with the link. The connection state, the room, the queue and any
// move are left to the caller.
void NetworkClient::DropLink() {
  link.reset();
  pending.clear();
  linkOpen = false;
}

// State and room change at once, but OnDisconnected comes with a later Dispatch. The queue is
// emptied before the notice is added, so nothing received earlier is delivered after this call.
void NetworkClient::Disconnect() {
  if (state == ConnectionState::Disconnected) return;
  // The link sends what it holds before it closes: the last calls of a match still arrive.
  SendPending();
  DropLink();
  incoming.clear();
  ClearRoom();
  state = ConnectionState::Disconnected;
  incoming.push_back(DisconnectedNotice{"disconnected by this device", DisconnectCause::Requested});
}

// With no open link the name is only stored, and the next hello carries it.
void NetworkClient::SetPlayerName(std::string name) {
  playerName = std::move(name);
  if (linkOpen) Send(SetNameRequest{.playerName = playerName});
}

// Switching drops the link, the queue and the room without any notice to the components.
void NetworkClient::SetOfflineMode(bool on) {
  if (on == offline) return;
  DropLink();
  incoming.clear();
  // Set before ClearRoom, which reads it to choose the local actor and the first view id.
  offline = on;
  ClearRoom();
  state = on ? ConnectionState::OnMaster : ConnectionState::Disconnected;
  log.Info(on ? "network client in offline mode" : "network client in online mode");
}

int NetworkClient::PlayersOnline() const {
  if (offline) return 1;
  return IsConnected() ? playersOnline : 0;
}

// The handle is held as requestedLobby until the join is confirmed, and only then becomes
// currentLobby. Offline nothing is checked here; the handler ignores the event if the device is in
// a room.
void NetworkClient::JoinLobby(const LobbyHandle& lobby) {
  if (!lobby) return;
  if (!offline && (!IsConnected() || InRoom())) {
    log.Warning("cannot join lobby \"" + lobby->name + "\": " + (InRoom() ? "in a room" : "not connected"));
    return;
  }
  requestedLobby = lobby;
  if (offline) {
    incoming.push_back(ServerMessage{LobbyJoinedEvent{.lobby = lobby->name}});
  } else {
    Send(JoinLobbyRequest{.lobby = lobby->name});
  }
}

// Offline it allows a request even from inside a room, because the join handler clears the old
// room before filling in the new one.
bool NetworkClient::CanUseRoom(std::string_view what) const {
  if (offline || (IsConnected() && !InRoom())) return true;
  log.Warning("cannot " + std::string(what) + ": " + (InRoom() ? "already in a room" : "not connected"));
  return false;
}

void NetworkClient::JoinRandomRoom() {
  if (!CanUseRoom("join a random room")) return;
  if (offline) return EnterOfflineRoom("offline room", 1);
  // Remembered because the answer may be a move to another node; if that fails, this tells which
  // failure notice to give.
  lastRequest = Failure::JoinRandom;
  Send(JoinRandomRoomRequest{});
}

void NetworkClient::CreateRoom(std::string roomName, RoomOptions options) {
  if (!CanUseRoom("create a room")) return;
  // Offline only the name and the player limit are used; the other options have no effect.
  if (offline) return EnterOfflineRoom(std::move(roomName), options.maxPlayers);
  lastRequest = Failure::CreateRoom;
  Send(CreateRoomRequest{.roomName = std::move(roomName),
                         .maxPlayers = options.maxPlayers,
                         .publishUserId = options.publishUserId,
                         .isVisible = options.isVisible,
                         .isOpen = options.isOpen});
}

// Entry happens when Dispatch handles this event, so InRoom is still false when the request
// returns.
void NetworkClient::EnterOfflineRoom(std::string roomName, std::int32_t maxPlayers) {
  incoming.push_back(ServerMessage{RoomJoinedEvent{.roomName = std::move(roomName),
                                                   .actor = kOfflineActor,
                                                   .maxPlayers = maxPlayers,
                                                   .players = {{.actor = kOfflineActor, .name = playerName}}}});
}

// The room stays usable until the answer is handled. Offline two events are queued, so that
// OnLeftRoom is followed by OnConnectedToMaster, as it is online.
void NetworkClient::LeaveRoom() {
  if (!InRoom()) return;
  if (offline) {
    incoming.push_back(ServerMessage{LeftRoomEvent{}});
    incoming.push_back(ServerMessage{ConnectedEvent{.playersOnline = 1}});
    return;
  }
  Send(LeaveRoomRequest{});
}

// Worked out afresh from the player list, so it passes on when the lowest actor leaves: players 3,
// 2 and 5 give 2, and once 2 has left, 3. It returns 0 for an empty list, which relies on actor
// numbers never being 0.
std::int32_t NetworkClient::MasterActor() const {
  std::int32_t lowest = 0;
  for (const RoomPlayer& player : room.players) {
    if (lowest == 0 || player.actor < lowest) lowest = player.actor;
  }
  return lowest;
}

// The object is built here first, without waiting for the service, and then announced with its
// first view id and view count. If nextViewId is n and the object has 3 views, they get n to n + 2
// and the next object starts at n + 3. A refused build uses no ids and sends nothing.
GameObject* NetworkClient::Instantiate(std::string_view templateName, Vec3 position, Quat rotation) {
  if (!offline && !InRoom()) {
    log.Warning("cannot create \"" + std::string(templateName) + "\" over the network: not in a room");
    return nullptr;
  }
  Creation creation{.viewId = room.nextViewId,
                    .viewCount = 0,
                    .templateName = std::string(templateName),
                    .position = position,
                    .rotation = rotation};
  GameObject* made = Build(creation, room.actor);
  if (!made) return nullptr;
  const std::int32_t count = static_cast<std::int32_t>(made->GetComponentsInChildren<NetworkView>(true).size());
  room.nextViewId += count;
  creation.viewCount = count;
  if (!offline) Send(InstantiateRequest{creation});
  return made;
}

// Serves both local creations and those announced by other devices; owner tells them apart. Ids go
// to the views by their position in the found list, so every device must find the same views in
// the same order.
GameObject* NetworkClient::Build(const Creation& creation, std::int32_t owner) {
  const std::string& name = creation.templateName;
  if (!scene.HasTemplate(name)) {
    ++counters.refused;
    log.Warning("refused network creation of \"" + name + "\": no such template");
    return nullptr;
  }
  // Awake waits until the views have their ids.
  scene.BeginBuild();
  GameObject* made = scene.Instantiate(name, creation.position, creation.rotation);
  const std::vector<NetworkView*> found =
      made ? made->GetComponentsInChildren<NetworkView>(true) : std::vector<NetworkView*>{};
  const auto count = static_cast<std::int32_t>(found.size());
  const bool local = owner == room.actor;
  // The first id past the owner's block. With two ids left, an object of 2 views ends exactly at
  // the bound and passes, while one of 3 is refused.
  const std::int32_t blockEnd = (owner + 1) * kViewBlock;
  std::string problem;
  if (count == 0) problem = "it has no network view";
  // A different count means the template differs from the sender's, and ids given by position
  // would land on the wrong views.
  if (!local && count != creation.viewCount) problem = "its views do not match the sender's";
  if (local && creation.viewId + count > blockEnd) problem = "this device has used all its view ids";
  if (!problem.empty() && made) {
    log.Warning("refused network creation of \"" + name + "\": " + problem);
    scene.Destroy(*made);
    made->SetActive(false);
    made = nullptr;
  }
  if (made) {
    for (std::int32_t i = 0; i < count; ++i) {
      NetworkView& view = *found[static_cast<std::size_t>(i)];
      view.viewId = creation.viewId + i;
      view.ownerActor = owner;
      view.sceneView = false;
      views[view.viewId] = RefTo(view);
    }
  }
  // Reached after a refusal too, so every BeginBuild has its end.
  scene.EndBuild();
  return made;
}

// Only the owner may remove an object made over the network, while a scene view's object may be
// removed by any device in the room. The request is sent first, as it reads the id from the view
// about to go.
void NetworkClient::Destroy(GameObject& object) {
  NetworkView* view = object.GetComponent<NetworkView>();
  if (!view || view->viewId == 0) {
    log.Warning("cannot remove \"" + object.Name() + "\" over the network: it has no view");
    return;
  }
  if (!offline) {
    if (!InRoom()) {
      log.Warning("cannot remove \"" + object.Name() + "\" over the network: not in a room");
      return;
    }
    if (!view->sceneView && view->ownerActor != room.actor) {
      log.Warning("cannot remove \"" + object.Name() + "\" over the network: another device owns it");
      return;
    }
    Send(DestroyRequest{.viewId = view->viewId});
  }
  scene.Destroy(object);
}

void NetworkClient::LoadScene(std::string_view sceneName) { scenes.LoadScene(sceneName); }

void NetworkClient::Dispatch() {
  loop->Poll();
  // Comes after Poll, so an answer that was already waiting resets the silence clock before it is
  // judged, even after a long frame.
  CheckLiveness();
  SendPingIfDue();
  // A little slack: frame times add up with rounding, and a tick must not slip a whole frame.
  if (clock.Now() + kSendSlackSeconds >= nextSendAt) SendPending();
  // A handler may ask for a scene load; what follows it waits for the new scene.
  while (!incoming.empty() && !scenes.LoadPending()) {
    // Taken off the queue before it is handled, because a handler may add to the queue or, through
    // Disconnect, empty it.
    const Incoming item = std::move(incoming.front());
    incoming.pop_front();
    Handle(item);
  }
}

// Splits a call into a local run and a message. An Owner call does exactly one of them: it runs
// here if the view is ours and is sent otherwise. OthersBuffered and Service calls are only sent;
// the remaining deliveries do both.
void NetworkClient::Call(NetworkView& view, std::string_view method, Delivery delivery, const NetArgs& args) {
  if (view.viewId == 0) {
    log.Warning("cannot call " + std::string(method) + " on \"" + view.GetObject().Name() + "\": the view has no id");
    return;
  }
  const bool ownerCall = delivery == Delivery::Owner;
  const bool runHere =
      ownerCall ? view.IsMine() : delivery != Delivery::OthersBuffered && delivery != Delivery::Service;
  if (offline) {
    if (runHere) RunLocally(view, method, args);
    return;
  }
  if (!InRoom()) {
    log.Warning("cannot call " + std::string(method) + " on " + Where(view) + ": not in a room");
    return;
  }
  // Sent before running here, so calls the handler makes in turn reach the others after this one.
  if (!(ownerCall && runHere)) {
    Send(CallRequest{.viewId = view.viewId,
                     .delivery = delivery,
                     .replaceable = view.rpcs.IsSetter(method),
                     .method = outMethods.Reference(method),
                     .args = args});
  }
  if (runHere) RunLocally(view, method, args);
}

// The sender is saved and restored because calls nest: if a handler for actor 3's call runs a
// local one on actor 1's device, CallSender goes from 3 to 1 and back to 3.
void NetworkClient::RunLocally(NetworkView& view, std::string_view method, const NetArgs& args) {
  const std::int32_t saved = callSender;
  callSender = offline ? kOfflineActor : room.actor;
  view.rpcs.Invoke(method, args, log, Where(view));
  callSender = saved;
}

// Dropped without a log line when there is nobody to send to or the view has no id; otherwise it
// waits for the send tick.
void NetworkClient::SendState(NetworkView& view, NetArgs values) {
  if (offline || !InRoom() || view.viewId == 0) return;
  Send(StateRequest{.viewId = view.viewId, .values = std::move(values)});
}

// Scene views use block 0, below the ids of any actor, and 0 itself means that a view has no id.
void NetworkClient::RegisterSceneView(NetworkView& view, std::int32_t id) {
  if (id <= 0 || id >= kViewBlock) {
    log.Error("scene view id " + std::to_string(id) + " is outside 1.." + std::to_string(kViewBlock - 1));
    return;
  }
  NetworkView* holder = FindView(id);
  if (holder && holder != &view) {
    log.Error("scene view id " + std::to_string(id) + " is already taken by \"" + holder->GetObject().Name() + "\"");
    return;
  }
  // Must run before the id changes, since it looks the view up by its old id; otherwise the old
  // entry would go on pointing at this view.
  Unregister(view);
  view.viewId = id;
  view.sceneView = true;
  views[id] = RefTo(view);
}

// Leaves the entry alone if another live view now holds the id, so a late call cannot unregister
// the newcomer.
void NetworkClient::Unregister(const NetworkView& view) {
  auto found = views.find(view.viewId);
  if (found != views.end() && (found->second.IsGone() || found->second.Get() == &view)) views.erase(found);
}

NetworkView* NetworkClient::FindView(std::int32_t id) const {
  auto found = views.find(id);
  return found == views.end() ? nullptr : found->second.Get();
}

// Fills the gaps between ids already taken: with 1 and 3 in use, the next two views get 2 and 4.
// Devices agree on the ids only if they find the same views in the same order.
void NetworkClient::NumberSceneViews() {
  std::int32_t next = 1;
  for (NetworkView* view : scene.FindObjectsOfType<NetworkView>(true)) {
    if (view->viewId != 0) continue;
    while (FindView(next)) ++next;
    if (next >= kViewBlock) {
      log.Error("too many scene views: only " + std::to_string(kViewBlock - 1) + " fit");
      return;
    }
    view->viewId = next;
    view->sceneView = true;
    views[next] = RefTo(*view);
  }
}

void NetworkClient::SendPingIfDue() {
  if (!linkOpen || clock.Now() < nextPingAt) return;
  Send(PingRequest{.stamp = ++pingStamp});
  pingSentAt = clock.Now();
  // Later pings do not restart the clock: with pings at 10 s and 15 s and no answer, silence still
  // counts from 10 s.
  if (!unansweredSince) unansweredSince = clock.Now();
  nextPingAt = clock.Now() + settings.pingIntervalSeconds;
}

// Before the greeting the limit runs from the opening of the link, afterwards from the first
// unanswered ping. An idle link with no ping outstanding is therefore never judged silent.
void NetworkClient::CheckLiveness() {
  if (!link) return;
  const double now = clock.Now();
  if (!greeted && now - linkOpenedAt > settings.helloTimeoutSeconds) {
    return GiveUp("the room service did not greet this device in time", DisconnectCause::Unreachable);
  }
  if (greeted && unansweredSince && now - *unansweredSince > settings.silenceTimeoutSeconds) {
    GiveUp("the room service stopped answering", DisconnectCause::Lost);
  }
}

void NetworkClient::GiveUp(const std::string& reason, DisconnectCause cause) {
  log.Warning("giving up on the room service at " + linkUrl + ": " + reason);
  DropLink();
  // What is still queued came from a service this device no longer trusts to be there.
  incoming.clear();
  if (move && !greeted) return incoming.push_back(MoveFailedNotice{reason});
  // On the way back from a failed move the device had a connection earlier, so even a node that
  // never greeted it counts as a lost connection.
  incoming.push_back(DisconnectedNotice{reason, returning ? DisconnectCause::Lost : cause});
}

// Calls and states gather until the send tick. Anything else flushes the batch at once, with the
// waiting calls ahead of it, so a call made just before a Destroy still arrives before the
// removal. Without a link the message is dropped and not counted.
void NetworkClient::Send(const ClientMessage& message) {
  if (!link) return;
  const std::vector<std::uint8_t> bytes = MessageCodec::Encode(message);
  // The service cuts off a player whose message is over the cap: a full batch goes first.
  if (pending.size() + bytes.size() + kLengthPrefixBytes > kMaxMessageBytes) SendPending();
  MessageBatch::Append(pending, bytes);
  ++counters.sent;
  const bool waitsForSendTime =
      std::holds_alternative<CallRequest>(message) || std::holds_alternative<StateRequest>(message);
  if (!waitsForSendTime) SendPending();
}

void NetworkClient::SendPending() {
  if (!link || pending.empty()) return;
  counters.bytesSent += pending.size();
  link->Send(std::move(pending));
  // A moved-from vector has unspecified contents, so it is emptied explicitly before reuse.
  pending.clear();
  ++counters.batchesSent;
  // Any flush restarts the interval. At a rate of 20, a batch sent at 10.00 s makes the next due
  // at 10.05 s, and a frame at 10.04995 s passes thanks to the slack. A rate of 0 sends every
  // frame.
  nextSendAt = clock.Now() + (settings.sendRate > 0.0 ? 1.0 / settings.sendRate : 0.0);
}

// Removes the objects made over the network and entries whose view is gone; scene views keep their
// ids for the next room.
void NetworkClient::ClearRoom() {
  for (auto it = views.begin(); it != views.end();) {
    NetworkView* view = it->second.Get();
    if (view && view->sceneView) {
      ++it;
      continue;
    }
    if (view) scene.Destroy(view->GetObject());
    it = views.erase(it);
  }
  room = {};
  // Offline, Instantiate works without joining a room, so the actor and the first id must be ready
  // here. Online the actor stays 0 until a room is joined.
  room.actor = offline ? kOfflineActor : 0;
  room.nextViewId = (room.actor) * kViewBlock + 1;
}

template <class Notice>
void NetworkClient::Notify(Notice&& notice) {
  // Listeners are looked up for each notice, so components need no registering.
  for (NetworkCallbacks* listener : scene.FindObjectsOfType<NetworkCallbacks>()) notice(*listener);
}

// A service event is unpacked twice, as Incoming can hold a ServerMessage, which is itself a
// variant; overloading then picks the handler.
void NetworkClient::Handle(const Incoming& item) {
  std::visit([this](const auto& message) { Handle(message); }, item);
}

void NetworkClient::Handle(const ServerMessage& message) {
  std::visit([this](const auto& event) { Handle(event); }, message);
}

// Everything is reset before the listeners hear of it, so a listener can read the cause and call
// ConnectUsingSettings from inside OnDisconnected.
void NetworkClient::Handle(const DisconnectedNotice& notice) {
  move.reset();
  returning.reset();
  DropLink();
  ClearRoom();
  state = ConnectionState::Disconnected;
  playersOnline = 0;
  lastDisconnectCause = notice.cause;
  log.Info("disconnected from the room service: " + notice.reason);
  Notify([&](NetworkCallbacks& listener) { listener.OnDisconnected(notice.reason); });
}

void NetworkClient::Handle(const ConnectedEvent& event) {
  playersOnline = event.playersOnline;
  // The new node's greeting: this device is still in its lobby as far as anyone here knows.
  if (move) return;
  if (returning) {
    // With a lobby to rejoin, the report waits for LobbyJoinedEvent instead.
    if (!returningToLobby) ReportReturn();
    return;
  }
  state = ConnectionState::OnMaster;
  Notify([](NetworkCallbacks& listener) { listener.OnConnectedToMaster(); });
}

void NetworkClient::Handle(const LobbyJoinedEvent&) {
  // The components never saw the lobby being left, so they get the failed request's notice here,
  // not a second OnJoinedLobby.
  if (returning) return ReportReturn();
  if (state != ConnectionState::OnMaster && state != ConnectionState::InLobby) return;
  state = ConnectionState::InLobby;
  currentLobby = requestedLobby;
  Notify([](NetworkCallbacks& listener) { listener.OnJoinedLobby(); });
}

void NetworkClient::Handle(const RoomJoinedEvent& event) {
  move.reset();
  // Must come before the fields are filled in, because it resets the whole room.
  ClearRoom();
  state = ConnectionState::InRoom;
  room.name = event.roomName;
  room.actor = event.actor;
  room.maxPlayers = event.maxPlayers;
  room.players = event.players;
  // Each actor numbers its own block: actor 3 uses 3 * kViewBlock + 1 up to 4 * kViewBlock - 1, so
  // devices can create objects at the same time without asking for ids.
  room.nextViewId = event.actor * kViewBlock + 1;
  log.Info("joined room \"" + room.name + "\" as actor " + std::to_string(room.actor));
  Notify([](NetworkCallbacks& listener) { listener.OnJoinedRoom(); });
}

void NetworkClient::Handle(const FailureEvent& received) {
  FailureEvent event = received;
  // The ticket's node refused: that is the answer to the request that led there.
  if (move) event.failure = std::exchange(move, std::nullopt)->purpose;
  switch (event.failure) {
    case Failure::JoinRandom:
      Notify([&](NetworkCallbacks& listener) { listener.OnJoinRandomFailed(event.code, event.message); });
      return;
    case Failure::CreateRoom:
      log.Warning("creating the room failed: " + event.message);
      Notify([&](NetworkCallbacks& listener) { listener.OnCreateRoomFailed(event.code, event.message); });
      return;
    case Failure::JoinLobby:
    case Failure::Refused:
      log.Warning("the room service refused: " + event.message);
      return;
  }
}

void NetworkClient::Handle(const LeftRoomEvent&) {
  ClearRoom();
  // The state is OnMaster even if the room was entered from a lobby, so the lobby has to be joined
  // again.
  state = ConnectionState::OnMaster;
  Notify([](NetworkCallbacks& listener) { listener.OnLeftRoom(); });
}

void NetworkClient::Handle(const PlayerEnteredEvent& event) {
  if (!InRoom()) return;
  room.players.push_back(event.player);
  Notify([&](NetworkCallbacks& listener) { listener.OnPlayerEnteredRoom(event.player); });
}

void NetworkClient::Handle(const PlayerLeftEvent& event) {
  auto found = std::find_if(room.players.begin(), room.players.end(),
                            [&](const RoomPlayer& p) { return p.actor == event.actor; });
  if (found == room.players.end()) return;
  // Copied because erasing destroys the entry. The list is updated before the notice, so if actor
  // 1 of 1, 2 and 3 leaves, MasterActor already gives 2 inside OnPlayerLeftRoom.
  const RoomPlayer gone = *found;
  room.players.erase(found);
  Notify([&](NetworkCallbacks& listener) { listener.OnPlayerLeftRoom(gone); });
}

void NetworkClient::Handle(const InstantiatedEvent& event) {
  if (InRoom()) Build(event.creation, event.sender);
}

void NetworkClient::Handle(const DestroyedEvent& event) {
  if (NetworkView* view = FindView(event.viewId)) scene.Destroy(view->GetObject());
}

void NetworkClient::Handle(const CallEvent& event) {
  // Resolve first, even for a view that is gone, so the method's name is learnt.
  const std::string* method = inMethods.Resolve(event.method);
  if (!method) {
    ++counters.refused;
    log.Warning("refused a remote call with an unknown method id " + std::to_string(event.method.id));
    return;
  }
  // A call can cross with the removal of its view, so this is logged as information and not
  // counted as refused.
  NetworkView* view = FindView(event.viewId);
  if (!view) {
    log.Info("dropped remote call " + *method + ": no view " + std::to_string(event.viewId) + " here");
    return;
  }
  const std::int32_t saved = callSender;
  callSender = event.sender;
  view->rpcs.Invoke(*method, event.args, log, Where(*view));
  callSender = saved;
}

void NetworkClient::Handle(const StateEvent& event) {
  NetworkView* view = FindView(event.viewId);
  if (!view) return;
  const std::int32_t saved = callSender;
  callSender = event.sender;
  view->ApplyState(event.values);
  callSender = saved;
}

void NetworkClient::Handle(const PongEvent& event) {
  playersOnline = event.playersOnline;
  // An answer to an earlier ping would make the trip look shorter than it is.
  if (event.stamp == pingStamp) roundTrip = clock.Now() - pingSentAt;
}

void NetworkClient::Handle(const MoveEvent& event) {
  if (state != ConnectionState::InLobby && state != ConnectionState::OnMaster) return;
  if (!MayMoveTo(event.address)) {
    log.Warning("refused to move to \"" + event.address + "\": not a service address this device may use");
    // Answered like a failed request, so the caller still gets its notice while the current link
    // stays up.
    return Handle(FailureEvent{.failure = lastRequest, .code = kTicketRefused, .message = "unusable node address"});
  }
  log.Info("moving to the room service node at " + event.address);
  // Recorded before OpenLink, which overwrites linkUrl and whose callbacks check move.
  move = Move{.ticket = event.ticket,
              .purpose = lastRequest,
              .from = linkUrl,
              .inLobby = state == ConnectionState::InLobby && currentLobby != nullptr};
  // The old node learns of the departure when the link closes; nothing it still has matters here.
  OpenLink(event.address);
}

// From a secure link only a secure target passes; from a plain one both kinds do. An address that
// cannot be parsed is refused.
bool NetworkClient::MayMoveTo(const std::string& address) const {
  const std::optional<WsUrl> target = WsUrl::Parse(address);
  const std::optional<WsUrl> current = WsUrl::Parse(linkUrl);
  // Never from a secure link to a plain one: the ticket and the match would travel in the clear.
  return target && (!current || !current->secure || target->secure);
}

void NetworkClient::Handle(const MoveFailedNotice& notice) {
  if (!move) return;
  log.Warning("the room's node was not reached (" + notice.reason + "); back to " + move->from);
  // The failure is held until the old node has taken the device back, so a listener that retries
  // from the notice has a working service. It is set before OpenLink because OnLinkOpen reads it.
  returning =
      FailureEvent{.failure = move->purpose, .code = kTicketRefused, .message = "the room's node could not be reached"};
  returningToLobby = move->inLobby;
  // The move is cleared before the link reopens; otherwise a closure on the way back would count
  // as another failed move.
  const std::string from = std::exchange(move, std::nullopt)->from;
  OpenLink(from);
}

// Needs returning to be set, which both callers check. It is cleared before the notice goes out,
// so later greetings and lobby joins are handled normally again.
void NetworkClient::ReportReturn() {
  const FailureEvent failure = *std::exchange(returning, std::nullopt);
  Handle(failure);
}

}  // namespace platform

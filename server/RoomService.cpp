/*
 * Turns each decoded client message into changes to peers, rooms and lobbies, and answers through
 * the outbox. Questions of seats, names, room placement and tickets go to the directory, whose
 * answers come back through callbacks that may run at once or later, so each looks its peer up
 * again by id. Rooms with a referee pass their calls to matchRooms; in other rooms calls are
 * relayed between the players. Connections that close during a handler are queued and dealt with
 * when the outermost Busy guard ends, so Peer and Room references held by a handler outlive the
 * calls it makes.
 */
#include "server/RoomService.hpp"

#include <algorithm>
#include <utility>

#include "platform/net/protocol/MessageCodec.hpp"
#include "referee/MatchCalls.hpp"

namespace server {

namespace {
using platform::Failure;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Names end up in other players' screens and in the log: no control characters, bounded length.
double Seconds(TimePoint at) { return std::chrono::duration<double>(at.time_since_epoch()).count(); }

// An empty name passes, so callers that need one test for that themselves. The cast to unsigned
// matters: where char is signed, a UTF-8 byte such as 0xC3 would be negative, compare below 0x20
// and be taken for a control character.
bool Usable(const std::string& name, std::size_t maxBytes) {
  if (name.size() > maxBytes) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}
}  // namespace

// Without a runner from the caller, shots go to the service's own deferredShots, whose results
// RefereeTick delivers. The choice is made before matchRooms is built, because matchRooms is given
// the chosen runner.
RoomService::RoomService(ServiceLimits limits, Outbox& outbox, RoomDirectory& directory, platform::Log& log,
                         ShotRunner* shots)
    : limits(limits),
      outbox(outbox),
      directory(directory),
      log(log),
      settlement(log),
      shotRunner(shots ? *shots : deferredShots),
      matchRooms(*this, shotRunner, limits.reconnectGraceSeconds) {}

// Guards nest, so just the outermost one to end runs the closes that piled up. Until then no peer
// is erased, which is what lets handlers keep a Peer reference across sends that may cut
// connections off.
RoomService::Busy::~Busy() {
  if (--service.busy == 0) service.CloseDeferred();
}

RoomService::Peer* RoomService::FindPeer(platform::ConnectionId id) {
  auto found = peers.find(id);
  return found == peers.end() ? nullptr : found->second.get();
}

// A room id of 0 stands for no room throughout this class, so a peer outside a room gets null
// here.
Room* RoomService::FindRoom(RoomId id) {
  auto found = rooms.find(id);
  return found == rooms.end() ? nullptr : found->second.get();
}

Room* RoomService::RoomOf(const Peer& peer) { return FindRoom(peer.roomId); }

std::string RoomService::Qualified(std::uint64_t number) const {
  // Two nodes count from 1 alike: the node's name keeps a made-up name unique in the fleet.
  const std::string node = directory.NodeName();
  // Number 7 becomes "7" on a node without a name and "a-7" on a node named "a".
  return node.empty() ? std::to_string(number) : node + "-" + std::to_string(number);
}

// The peer starts ungreeted, so it is not yet counted as a player and its queue has the
// outside-room limit. OnMessage accepts nothing but a hello from it until it has greeted.
void RoomService::OnOpen(platform::ConnectionId id, TimePoint at) {
  now = at;
  peers[id] = std::make_unique<Peer>(id, limits, at);
  outbox.LimitQueue(id, limits.maxQueuedBytesOutsideRoom);
}

// The guard is taken before the peer is looked up, so the pointer stays valid for the whole
// handler even if a reply cuts this very peer off. A message that is over the rate or malformed
// still counts as a sign of life, because lastHeard is set first.
void RoomService::OnMessage(platform::ConnectionId id, std::span<const std::uint8_t> bytes, TimePoint at) {
  now = at;
  const Busy handling(*this);
  Peer* peer = FindPeer(id);
  if (!peer) return;
  ++messages;
  peer->lastHeard = at;
  if (!peer->bucket.Take(at)) return Drop(*peer, "over the rate limit");
  std::optional<platform::ClientMessage> message = platform::MessageCodec::DecodeClient(bytes);
  if (!message) return Drop(*peer, "malformed message");
  const bool hello = std::holds_alternative<platform::HelloRequest>(*message);
  // The two flags must differ: a hello needs greeted to be false, any other message needs it to be
  // true. Equal flags mean either a second hello or a message sent too early.
  if (hello == peer->greeted) return Drop(*peer, hello ? "second hello" : "message before hello");
  std::visit([&](const auto& m) { Handle(*peer, m); }, *message);
}

// While a handler runs, the id is merely queued. An id that was queued twice does no harm, as
// CloseNow ignores one it can't find.
void RoomService::OnClose(platform::ConnectionId id) {
  deferredCloses.push_back(id);
  if (busy == 0) CloseDeferred();
}

void RoomService::CloseDeferred() {
  // Each close may cut off another reader in turn; those wait in the list, read afresh each time.
  ++busy;
  // Closes go before decided matches. Busy was raised above, so an OnClose caused by this work
  // adds to the list instead of recursing, and the loop goes on until both lists are empty.
  while (!deferredCloses.empty() || !decidedRooms.empty()) {
    if (deferredCloses.empty()) {
      ReleaseHeldSeats();
      continue;
    }
    const platform::ConnectionId id = deferredCloses.front();
    deferredCloses.erase(deferredCloses.begin());
    CloseNow(id);
  }
  --busy;
}

// The order matters. The reservation goes first, while the peer still exists, so that its waiters
// are asked again. Then the seat is either held for a return or given up.
void RoomService::CloseNow(platform::ConnectionId id) {
  Peer* peer = FindPeer(id);
  if (!peer) return;
  ReleaseReservation(*peer);
  if (!HoldSeat(*peer)) Leave(*peer);
  // Leave has already moved the peer to the empty lobby, while HoldSeat keeps its lobby, so this
  // takes the player off whichever lobby it is counted in now. A peer that never greeted was never
  // counted.
  if (peer->greeted) directory.CountPlayer(LobbyOf(*peer), -1);
  // Peers waiting on a reservation hold only ids; a departed one is skipped when its turn comes.
  peers.erase(id);
}

// Does the timed housekeeping: closes silent peers, ends reservations past their grace, refuses
// requests that waited too long for the directory and measures the message rate. Closes requested
// here take effect when the guard ends, after all these steps.
void RoomService::Tick(TimePoint at) {
  now = at;
  const Busy ticking(*this);
  std::vector<platform::ConnectionId> silent;
  const auto timeout = std::chrono::duration<double>(limits.peerTimeoutSeconds);
  for (const auto& [id, peer] : peers) {
    if (at - peer->lastHeard > timeout) silent.push_back(id);
  }
  for (platform::ConnectionId id : silent) {
    log.Info("peer " + std::to_string(id) + " timed out");
    outbox.Close(id);
    OnClose(id);
  }
  std::vector<platform::ConnectionId> lapsed;
  // Creators are collected first, because ReleaseReservation erases from the very map this loop
  // walks.
  for (const auto& [key, reservation] : reservations) {
    if (at >= reservation.expires) lapsed.push_back(reservation.creator);
  }
  for (platform::ConnectionId creator : lapsed) {
    if (Peer* peer = FindPeer(creator)) ReleaseReservation(*peer);
  }
  RefuseLapsedWaits();
  const double seconds = std::chrono::duration<double>(at - lastTick).count();
  // The first tick has no earlier one to measure from, so it leaves the rate alone. Later, 300
  // messages since a tick 2 seconds ago give 150 per second.
  if (lastTick != TimePoint{} && seconds > 0.0) {
    messagesPerSecond = static_cast<double>(messages - messagesAtLastTick) / seconds;
  }
  messagesAtLastTick = messages;
  lastTick = at;
}

// Shot results that are ready are delivered before the matches advance, so this tick already works
// with them.
void RoomService::RefereeTick(TimePoint at) {
  now = at;
  const Busy ticking(*this);
  deferredShots.Deliver();
  matchRooms.Tick(Seconds(at));
}

void RoomService::BeginDrain() {
  if (draining) return;
  draining = true;
  log.Info("draining: no new rooms; " + std::to_string(rooms.size()) + " rooms still running");
}

// The parameter is a flag and hides the member of the same name, which holds the time. A repeated
// value returns early, so the log line and the callback come once per change. Rooms already open
// go on; CreateHere is where the flag turns requests away.
void RoomService::SetOverloaded(bool now) {
  if (overloaded == now) return;
  overloaded = now;
  log.Info(overloaded ? "overloaded: refusing new rooms; " + std::to_string(rooms.size()) + " rooms go on"
                      : "no longer overloaded: taking new rooms");
  if (onReadinessChange) onReadinessChange();
}

ServiceMetrics RoomService::Metrics() const {
  ServiceMetrics m;
  m.rooms = rooms.size();
  m.connections = peers.size();
  for (const auto& [lobby, count] : directory.PlayersByLobby()) {
    m.players += static_cast<std::uint64_t>(count);
    // The map is keyed by lobby name alone, so entries that share a name are added up: 3 and 2
    // players under two keys named "x" give 5. Players outside every lobby count in the total but
    // get no entry.
    if (!lobby.lobby.empty()) m.playersByLobby[lobby.lobby] += static_cast<std::uint64_t>(count);
  }
  for (const auto& [id, room] : rooms) m.bufferedCalls += room->BufferedCount();
  m.messagesTotal = messages;
  m.droppedTotal = dropped;
  m.refusalsTotal = refusals;
  m.cutOffsTotal = cutOffs;
  m.refusedCallsTotal = refusedCalls;
  m.handoffsTotal = handoffs;
  m.matches = matches.Counts();
  m.directoryReachable = directory.Reachable();
  m.messagesPerSecond = messagesPerSecond;
  m.draining = draining;
  m.overloaded = overloaded;
  m.busyRefusalsTotal = busyRefusals;
  m.outdatedClientsTotal = outdatedClients;
  m.referees = matchRooms.Totals();
  m.shotsPlayed = shotRunner.Stats();
  return m;
}

void RoomService::Send(Peer& peer, const platform::ServerMessage& message) {
  outbox.Send(peer.id, std::make_shared<const std::vector<std::uint8_t>>(platform::MessageCodec::Encode(message)));
}

// The method reference comes from the receiver's own table, so a call has to be built for each
// receiver separately; one encoded message can't be shared between them.
void RoomService::SendCall(Peer& to, std::int32_t sender, std::int32_t viewId, const std::string& method,
                           const platform::NetArgs& args) {
  Send(to, platform::CallEvent{
               .sender = sender, .viewId = viewId, .method = to.outMethods.Reference(method), .args = args});
}

template <class Each>
void RoomService::ForOthers(Room& room, const Peer& except, Each&& each) {
  // Walks the seats rather than the connections. A seat whose player has lost its link stays in
  // the list but leads to no peer, and is passed over.
  for (const RoomActor& actor : room.Actors()) {
    if (actor.peer == except.id) continue;
    if (Peer* other = FindPeer(actor.peer)) each(*other);
  }
}

// Tells the client that a request failed and leaves the connection open. The directory wait ends
// too, so a later request starts its waiting time afresh. Drop, by contrast, sends nothing, and
// CloseRefused has the connection closed.
void RoomService::Refuse(Peer& peer, Failure failure, std::int32_t code, const std::string& message) {
  ++refusals;
  peer.waitingForDirectory.reset();
  // One line per peer, as for dropped messages.
  if (!std::exchange(peer.loggedRefusal, true)) log.Info("refused peer " + std::to_string(peer.id) + ": " + message);
  Send(peer, platform::FailureEvent{.failure = failure, .code = code, .message = message});
}

void RoomService::Drop(Peer& peer, const std::string& why) {
  ++dropped;
  if (peer.warnedMalformed) return;
  // One line per peer: a flood must not become a flood of log lines.
  peer.warnedMalformed = true;
  log.Warning("dropped a message from peer " + std::to_string(peer.id) + ": " + why);
}

// Counts as a dropped message, not as a refusal. The peer's records stay until OnClose is called
// for it.
void RoomService::CloseRefused(Peer& peer, const std::string& reason) {
  ++dropped;
  log.Warning("closed peer " + std::to_string(peer.id) + ": " + reason);
  outbox.Refuse(peer.id, reason);
}

// All checks come before greeted is set, so a peer turned away here stays uncounted and CloseNow
// has no player to subtract.
void RoomService::Handle(Peer& peer, const platform::HelloRequest& m) {
  const std::string limit = std::to_string(limits.maxNameBytes);
  if (m.gameVersion.empty() || !Usable(m.gameVersion, limits.maxNameBytes)) {
    return CloseRefused(peer, "the game version is empty, over " + limit + " bytes or holds control characters");
  }
  if (!Usable(m.playerName, limits.maxNameBytes)) {
    return CloseRefused(peer, "the name is over " + limit + " bytes or holds control characters");
  }
  if (referee::MatchCalls::Older(m.gameVersion)) {
    // Its matches would have no referee: it is never paired with a client of this version.
    log.Info("peer " + std::to_string(peer.id) + " has game version " + m.gameVersion + ", older than " +
             referee::MatchCalls::kGameVersion + ": told to update");
    ++outdatedClients;
    return CloseRefused(peer, referee::MatchCalls::kUpdateNeeded);
  }
  peer.greeted = true;
  peer.gameVersion = m.gameVersion;
  peer.name = m.playerName;
  peer.userId = "user-" + Qualified(peer.id);
  // The version is already stored at this point, and the count must be taken before PlayersOnline
  // is read, so that the number sent can include this player.
  directory.CountPlayer(LobbyOf(peer), +1);
  Send(peer,
       platform::ConnectedEvent{.playersOnline = directory.PlayersOnline(peer.gameVersion), .userId = peer.userId});
}

void RoomService::Handle(Peer& peer, const platform::SetNameRequest& m) {
  if (!Usable(m.playerName, limits.maxNameBytes)) return Drop(peer, "unusable name");
  peer.name = m.playerName;
}

void RoomService::Handle(Peer& peer, const platform::JoinLobbyRequest& m) {
  if (peer.roomId != 0) return Refuse(peer, Failure::JoinLobby, platform::kNotAllowed, "already in a room");
  if (!Usable(m.lobby, limits.maxNameBytes)) return Drop(peer, "unusable lobby name");
  // A reservation belongs to the lobby being left. Kept, it would leave the peers waiting there
  // until its grace ran out.
  ReleaseReservation(peer);
  MoveToLobby(peer, m.lobby);
  Send(peer, platform::LobbyJoinedEvent{.lobby = m.lobby});
}

void RoomService::Handle(Peer& peer, const platform::JoinRandomRoomRequest&) {
  if (peer.roomId != 0) return Refuse(peer, Failure::JoinRandom, platform::kNotAllowed, "already in a room");
  JoinRandom(peer);
}

// The lobby changes between the two counts because LobbyOf reads it: the first call takes the
// player off the old lobby, the second adds it to the new one. Changing it earlier or later would
// count the wrong lobby.
void RoomService::MoveToLobby(Peer& peer, const std::string& lobby) {
  directory.CountPlayer(LobbyOf(peer), -1);
  peer.lobby = lobby;
  directory.CountPlayer(LobbyOf(peer), +1);
}

// Starts a chain: claim a seat, and if there is none, reserve the right to create a room. The
// callback captures the id and not the peer, which may have left by the time the directory
// answers.
void RoomService::JoinRandom(Peer& peer) {
  directory.ClaimSeat(LobbyOf(peer),
                      [this, id = peer.id](const std::optional<SeatClaim>& claim) { SeatClaimed(id, claim); });
}

// Takes one of several ways: hand the peer to another node, seat it in a room here, hold the
// request while the directory is out of reach, wait for this node's creator, or ask for the right
// to create. If the peer was being retried from the creation queue, each way that ends here must
// also end that retry, or the lobby's queue would stay blocked.
void RoomService::SeatClaimed(platform::ConnectionId id, const std::optional<SeatClaim>& claim) {
  Peer* peer = FindPeer(id);
  const bool waiting = peer && peer->roomId == 0;
  if (claim && claim->elsewhere) {
    // Not taken up, the ticket lapses and the seat's node offers it again.
    if (waiting) HandOff(*peer, *claim->elsewhere);
    return ContinueRetries(id);
  }
  Room* room = claim ? FindRoom(claim->room) : nullptr;
  if (!waiting) {
    // Gone or seated meanwhile: the seat goes back on offer.
    if (room) RefreshOpen(*room);
    return ContinueRetries(id);
  }
  if (!room && !directory.Reachable()) {
    AwaitDirectory(*peer, Failure::JoinRandom,
                   {.peer = peer->id, .lobby = LobbyOf(*peer), .request = platform::JoinRandomRoomRequest{}});
    return ContinueRetries(id);
  }
  auto creating = room ? reservations.end() : reservations.find(LobbyOf(*peer));
  if (creating != reservations.end() && creating->second.creator != id) {
    // This node's creator is making the room: waits for it without taking the fleet's mark.
    WaitForRoom(*peer);
    EndRetry(id);
    return;
  }
  // The retry mark is left set on purpose: CreationReserved ends it once the answer is known, and
  // until then no other waiter of this lobby is asked again.
  if (!room) {
    return directory.ReserveCreation(LobbyOf(*peer), peer->id, [this, id](bool mine) { CreationReserved(id, mine); });
  }
  // A peer that was itself due to create a room no longer needs to, so its reservation goes and
  // the peers waiting on it are asked again.
  ReleaseReservation(*peer);
  Enter(*peer, *room);
  ContinueRetries(id);
}

// With the mark granted, or after waiting a full grace, the peer goes on to WaitForRoom and may
// become the creator. Otherwise it joins the queue of those asked again later.
void RoomService::CreationReserved(platform::ConnectionId id, bool mine) {
  Peer* peer = FindPeer(id);
  if (!peer || peer->roomId != 0) return ContinueRetries(id);
  if (!mine && !directory.Reachable()) {
    AwaitDirectory(*peer, Failure::JoinRandom,
                   {.peer = peer->id, .lobby = LobbyOf(*peer), .request = platform::JoinRandomRoomRequest{}});
    return ContinueRetries(id);
  }
  const auto waited = peer->waitingForCreation ? now - *peer->waitingForCreation : TimePoint::duration{};
  // The wait counts from the first time the peer was queued, not from the last retry. With a grace
  // of 5 seconds, a peer queued 3 seconds ago waits on, and one queued 5 seconds ago goes ahead.
  const bool patient = waited >= std::chrono::duration<double>(limits.createGraceSeconds);
  if (!mine && !patient) {
    // A player of another node is making the room: asked again soon, this one finds its seat.
    const bool retried = EndRetry(id).has_value();
    // A peer that came from the head of the queue returns to the head, so a failed retry doesn't
    // cost it its place; a newcomer goes to the back.
    return WaitOnCreation(*peer, retried);
  }
  // Waited a creator's grace in vain (it left, or its room went to others): makes one itself.
  const LobbyKey lobby = LobbyOf(*peer);
  WaitForRoom(*peer);
  // Without a reservation of its own it waits on this node's creator, whose room wakes it. (The
  // reply may have cut the peer off: only the reservations are looked at.)
  auto held = reservations.find(lobby);
  // As the creator, it lets the next waiter be asked, which will then find this reservation and
  // wait on it. If it became a waiter itself, the retry just ends, since releasing the reservation
  // is what moves the queue on.
  if (held != reservations.end() && held->second.creator == id) return ContinueRetries(id);
  EndRetry(id);
}

// The start time is kept if there is one, so it adds up over several retries. The callback fires
// just when the first lobby gets a wait, which is why emptiness is read before the map access that
// inserts an entry.
void RoomService::WaitOnCreation(Peer& peer, bool first) {
  if (!peer.waitingForCreation) peer.waitingForCreation = now;
  const bool started = creationWaits.empty();
  std::deque<platform::ConnectionId>& queue = creationWaits[LobbyOf(peer)].queue;
  first ? queue.push_front(peer.id) : queue.push_back(peer.id);
  if (started && onCreationWait) onCreationWait();
}

void RoomService::RetryCreationWaits() {
  const Busy handling(*this);
  std::vector<LobbyKey> lobbies;
  // The keys are copied first, because a retry may be answered at once and erase or add entries in
  // the map.
  for (const auto& [lobby, wait] : creationWaits) lobbies.push_back(lobby);
  for (const LobbyKey& lobby : lobbies) RetryNextWaiter(lobby);
}

// Asks again for the first waiter that still wants a seat in this lobby. One retry per lobby is
// under way at a time, marked by a nonzero id in retrying, so waiters keep their order and don't
// compete for the same seat.
void RoomService::RetryNextWaiter(const LobbyKey& lobby) {
  auto found = creationWaits.find(lobby);
  if (found == creationWaits.end() || found->second.retrying != 0) return;
  CreationWait& wait = found->second;
  while (!wait.queue.empty()) {
    const platform::ConnectionId id = wait.queue.front();
    wait.queue.pop_front();
    Peer* peer = FindPeer(id);
    if (!peer) continue;
    // Seated or moved to another lobby meanwhile: nothing waits any more.
    if (peer->roomId != 0 || LobbyOf(*peer) != lobby) {
      peer->waitingForCreation.reset();
      continue;
    }
    wait.retrying = id;
    // The answer may come at once (a single service) and move the queue on: nothing held past here.
    return JoinRandom(*peer);
  }
  // Reached when no one in the queue still waits. Erasing the entry lets WaitOnCreation notice the
  // next first wait.
  creationWaits.erase(found);
}

// Finds the lobby by the peer that is being retried, because that peer may be gone or in another
// lobby by now. It returns nothing for a peer that asked on its own. The key is copied before the
// entry that owns it may be erased.
std::optional<LobbyKey> RoomService::EndRetry(platform::ConnectionId id) {
  for (auto it = creationWaits.begin(); it != creationWaits.end(); ++it) {
    if (it->second.retrying != id) continue;
    LobbyKey lobby = it->first;
    it->second.retrying = 0;
    if (it->second.queue.empty()) creationWaits.erase(it);
    return lobby;
  }
  return std::nullopt;
}

void RoomService::ContinueRetries(platform::ConnectionId id) {
  // The one asked again got a seat or a room of its own (or left): the next one's turn.
  if (const std::optional<LobbyKey> lobby = EndRetry(id)) RetryNextWaiter(*lobby);
}

// The peer gives up everything it was waiting for here, including its reservation, so that its
// waiters don't depend on a player who is on the way to another node. It stays connected until its
// link closes.
void RoomService::HandOff(Peer& peer, const Handoff& handoff) {
  peer.waitingForDirectory.reset();
  peer.waitingForCreation.reset();
  ReleaseReservation(peer);
  ++handoffs;
  log.Info("peer " + std::to_string(peer.id) + " handed off to " + handoff.address);
  Send(peer, platform::MoveEvent{.address = handoff.address, .ticket = handoff.ticket});
}

// The first peer to find no room becomes the creator and is told that there is no match; those
// after it are queued without a reply. If the creator asks again, it gets the same reply, but its
// expiry is not extended.
void RoomService::WaitForRoom(Peer& peer) {
  const LobbyKey key = LobbyOf(peer);
  auto held = reservations.find(key);
  if (held != reservations.end() && held->second.creator != peer.id) {
    // Someone is about to create a room here: wait for it instead of creating a second one.
    held->second.waiting.push_back(peer.id);
    return;
  }
  if (held == reservations.end()) {
    const auto grace =
        std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(limits.createGraceSeconds));
    reservations[key] = {.creator = peer.id, .expires = now + grace, .waiting = {}};
    peer.reservation = key;
  }
  peer.waitingForCreation.reset();
  Refuse(peer, Failure::JoinRandom, platform::kNoMatchFound, "no open room in this lobby");
}

void RoomService::ReleaseReservation(Peer& peer) {
  if (!peer.reservation) return;
  // The mark is cleared before anything else, so a nested call for the same peer returns at the
  // top. The key comes from the mark, since the peer may have changed lobby since it reserved.
  const LobbyKey key = *std::exchange(peer.reservation, std::nullopt);
  auto held = reservations.find(key);
  if (held == reservations.end() || held->second.creator != peer.id) return;
  const std::deque<platform::ConnectionId> waiting = std::move(held->second.waiting);
  reservations.erase(held);
  // The waiters go first, in their order: each finds the new room's seat, or becomes the next creator.
  for (auto id = waiting.rbegin(); id != waiting.rend(); ++id) {
    Peer* waiter = FindPeer(*id);
    if (waiter && waiter->roomId == 0 && LobbyOf(*waiter) == key) WaitOnCreation(*waiter, true);
  }
  RetryNextWaiter(key);
}

// The directory first decides which node makes the room. The request and the lobby are copied into
// the callback, because the message is gone if the answer comes later, and RoomPlaced uses the
// lobby to tell whether the peer has moved on.
void RoomService::Handle(Peer& peer, const platform::CreateRoomRequest& m) {
  if (peer.roomId != 0) return Refuse(peer, Failure::CreateRoom, platform::kNotAllowed, "already in a room");
  if (!Usable(m.roomName, 2 * limits.maxNameBytes)) return Drop(peer, "unusable room name");
  const LobbyKey lobby = LobbyOf(peer);
  directory.PlaceRoom(lobby, m, [this, id = peer.id, lobby, m](const std::optional<Handoff>& elsewhere) {
    RoomPlaced(id, lobby, m, elsewhere);
  });
}

void RoomService::RoomPlaced(platform::ConnectionId id, const LobbyKey& lobby,
                             const platform::CreateRoomRequest& request, const std::optional<Handoff>& elsewhere) {
  Peer* peer = FindPeer(id);
  // Gone, seated or moved on meanwhile: a room placed elsewhere is never made.
  if (!peer || peer->roomId != 0 || LobbyOf(*peer) != lobby) return;
  if (elsewhere) return HandOff(*peer, *elsewhere);
  CreateHere(*peer, request);
}

// Also used for a ticket that grants a creation. The checks come before an id is taken or a name
// claimed, so a refusal here leaves nothing to undo in the directory.
void RoomService::CreateHere(Peer& peer, const platform::CreateRoomRequest& m) {
  if (draining) return Refuse(peer, Failure::CreateRoom, platform::kServiceDraining, "the service is shutting down");
  if (rooms.size() >= limits.maxRooms) return Refuse(peer, Failure::CreateRoom, platform::kServiceFull, "no room left");
  if (overloaded) {
    ++busyRefusals;
    return Refuse(peer, Failure::CreateRoom, platform::kServiceBusy, "the service is busy, try again");
  }
  // The id is used up even if the claim fails, so a made-up name is not built from the same number
  // twice.
  const RoomId id = nextRoomId++;
  const std::string name = m.roomName.empty() ? "room-" + Qualified(id) : m.roomName;
  const LobbyKey lobby = LobbyOf(peer);
  directory.ClaimName(lobby, name, id, [this, peerId = peer.id, lobby, id, m, name](bool claimed) {
    NameClaimed(peerId, lobby, id, m, name, claimed);
  });
}

// Finishes the creation once the name is settled. Each failure after the peer check also releases
// the reservation, so the peers waiting for this room are asked again instead of waiting for the
// grace to end.
void RoomService::NameClaimed(platform::ConnectionId peerId, const LobbyKey& lobby, RoomId id,
                              const platform::CreateRoomRequest& m, const std::string& name, bool claimed) {
  Peer* found = FindPeer(peerId);
  if (!found || found->roomId != 0 || LobbyOf(*found) != lobby) {
    // Gone, seated or moved on while the name was being claimed: the name goes back.
    if (claimed) directory.ReleaseName(lobby, name, id);
    return;
  }
  Peer& peer = *found;
  if (!claimed && !directory.Reachable()) {
    // Asked again later with the name it was asked for: a made-up one is made up afresh.
    platform::CreateRoomRequest again = m;
    if (again.roomName == "room-" + Qualified(id)) again.roomName.clear();
    AwaitDirectory(peer, Failure::CreateRoom, {.peer = peer.id, .lobby = lobby, .request = again});
    return ReleaseReservation(peer);
  }
  if (!claimed) {
    Refuse(peer, Failure::CreateRoom, platform::kRoomNameTaken,
           "a room named " + Quoted(name) + " is open in this lobby");
    return ReleaseReservation(peer);
  }
  const std::int32_t cap = limits.maxPlayersPerRoom;
  // Zero, a negative number or anything over the cap gives the cap. With a cap of 8, requests for
  // 0, 12 and 4 players give 8, 8 and 4.
  const std::int32_t maxPlayers = m.maxPlayers <= 0 || m.maxPlayers > cap ? cap : m.maxPlayers;
  auto made =
      std::make_unique<Room>(id,
                             RoomSetup{.gameVersion = peer.gameVersion,
                                       .lobby = peer.lobby,
                                       .name = name,
                                       .maxPlayers = maxPlayers,
                                       .publishUserId = m.publishUserId,
                                       .isVisible = m.isVisible,
                                       .isOpen = m.isOpen},
                             StoreLimits{.maxCalls = limits.maxBufferedCalls, .maxBytes = limits.maxBufferedBytes});
  Room& room = *made;
  rooms.emplace(id, std::move(made));
  // Must come before Enter, which reports the first player's seat to matchRooms.
  if (MatchRooms::IsMatchRoom(room.Setup(), limits.matchRoomSize)) matchRooms.Open(id, room.Setup());
  log.Info("room " + Quoted(name) + " created in lobby " + Quoted(peer.lobby) + " (version " + peer.gameVersion +
           ", up to " + std::to_string(maxPlayers) + " players)");
  // Enter puts the room's free seat on offer, and just then is the reservation released. The other
  // way round, the waiters would search before the room could be found, and one of them would go
  // on to make a second room.
  Enter(peer, room);
  ReleaseReservation(peer);
}

// Seats a peer in a room of this node, whether it created it, found it or came with a ticket.
// Admit returns 0 when it gives no seat, and then the peer's state is left as it was apart from
// the refusal.
void RoomService::Enter(Peer& peer, Room& room) {
  const std::int32_t actor = room.Admit(peer.id, peer.name, peer.userId);
  if (actor == 0) return Refuse(peer, Failure::JoinRandom, platform::kServiceFull, "the room is full");
  peer.roomId = room.Id();
  peer.actor = actor;
  peer.waitingForDirectory.reset();
  peer.waitingForCreation.reset();
  // The in-room limit must be in place before SendRoom queues the whole state of the room.
  outbox.LimitQueue(peer.id, limits.maxQueuedBytesInRoom);
  RefreshOpen(room);
  if (room.Full()) matches.OnFilled(room.Id());
  SendRoom(peer, room, actor);
  const platform::RoomPlayer shown = room.Visible(room.FindActor(actor)->player);
  ForOthers(room, peer, [&](Peer& other) { Send(other, platform::PlayerEnteredEvent{.player = shown}); });
  log.Info("player " + std::to_string(actor) + " " + Quoted(peer.name) + " joined room " + Quoted(room.Setup().name) +
           " (" + std::to_string(room.Actors().size()) + "/" + std::to_string(room.Setup().maxPlayers) + ")");
  // Comes last, so any call the referee makes in answer reaches a client that has already been
  // sent the room.
  matchRooms.Seat(room.Id(), actor, Seconds(now));
}

// Replays the room to a player who joins or comes back. The order is part of the contract: players
// first, then the objects they created, then the scene objects that are gone, and at the end the
// stored calls, which may refer to those objects.
void RoomService::SendRoom(Peer& peer, Room& room, std::int32_t actor) {
  platform::RoomJoinedEvent joined{
      .roomName = room.Setup().name, .actor = actor, .maxPlayers = room.Setup().maxPlayers};
  for (const RoomActor& a : room.Actors()) joined.players.push_back(room.Visible(a.player));
  Send(peer, joined);
  for (const CreationRecord& record : room.Creations()) {
    Send(peer, platform::InstantiatedEvent{.sender = record.owner, .creation = record.creation});
  }
  for (std::int32_t viewId : room.RemovedSceneViews()) {
    Send(peer, platform::DestroyedEvent{.sender = 0, .viewId = viewId});
  }
  for (const BufferedCall& call : room.Buffered()) SendCall(peer, call.sender, call.viewId, call.method, call.args);
}

void RoomService::Leave(Peer& peer) {
  Room* room = RoomOf(peer);
  if (!room) return;
  // The seat number is copied because the peer's fields are cleared before RemoveActor needs it.
  const std::int32_t actor = peer.actor;
  peer.roomId = 0;
  peer.actor = 0;
  outbox.LimitQueue(peer.id, limits.maxQueuedBytesOutsideRoom);
  // Back on the master server, outside every lobby.
  MoveToLobby(peer, "");
  RemoveActor(*room, actor, peer.name);
}

// Also serves held seats that have no connection, so it takes the name instead of a peer. The room
// may be destroyed by the last step, and callers must not use their reference afterwards.
void RoomService::RemoveActor(Room& room, std::int32_t actor, const std::string& name) {
  const std::vector<std::int32_t> removed = room.Remove(actor);
  matches.OnLeave(room.Id(), !room.Empty());
  for (const RoomActor& other : room.Actors()) {
    Peer* to = FindPeer(other.peer);
    if (!to) continue;
    // The others are told of the player's removed objects before they hear that the player itself
    // has left.
    for (std::int32_t viewId : removed) Send(*to, platform::DestroyedEvent{.sender = actor, .viewId = viewId});
    Send(*to, platform::PlayerLeftEvent{.actor = actor});
  }
  // The referee hears of the departure after the other players do, so whatever it sends because of
  // it arrives behind PlayerLeftEvent.
  matchRooms.Leave(room.Id(), actor);
  log.Info("player " + std::to_string(actor) + " " + Quoted(name) + " left room " + Quoted(room.Setup().name) + " (" +
           std::to_string(room.Actors().size()) + "/" + std::to_string(room.Setup().maxPlayers) + ")");
  RefreshOpen(room);
  CloseRoomIfEmpty(room);
}

// Keeps the seat in the room without a connection, if the referee agrees. The others get no
// PlayerLeftEvent, and the room does not become empty. The peer's fields are cleared but its lobby
// is kept, so CloseNow takes the player off the right count.
bool RoomService::HoldSeat(Peer& peer) {
  Room* room = RoomOf(peer);
  if (!room || !matchRooms.Hold(room->Id(), peer.actor, Seconds(now))) return false;
  room->Detach(peer.actor);
  log.Info("player " + std::to_string(peer.actor) + " " + Quoted(peer.name) + " lost the link in room " +
           Quoted(room->Setup().name) + ": the seat is held");
  peer.roomId = 0;
  peer.actor = 0;
  return true;
}

std::size_t RoomService::HeldSeats() const {
  std::size_t held = 0;
  for (const auto& [id, room] : rooms) {
    for (const RoomActor& actor : room->Actors()) held += matchRooms.Held(id, actor.player.actor) ? 1 : 0;
  }
  return held;
}

void RoomService::ReleaseHeldSeats() {
  // The list is taken out first, since removing a player can bring about another decision, which
  // then lands in a fresh list for the next round of CloseDeferred.
  const std::vector<RoomId> decided = std::exchange(decidedRooms, {});
  for (RoomId id : decided) {
    std::vector<RoomActor> held;
    if (Room* room = FindRoom(id)) {
      for (const RoomActor& actor : room->Actors()) {
        // Peer 0 marks a seat whose link was lost; players still connected keep theirs after the
        // decision. The seats are copied because RemoveActor changes the list being walked.
        if (actor.peer == 0) held.push_back(actor);
      }
    }
    for (const RoomActor& actor : held) {
      // Each removal may close the room: it is looked up afresh.
      if (Room* room = FindRoom(id)) RemoveActor(*room, actor.player.actor, actor.player.name);
    }
  }
}

// Has to run after a change in who sits in the room. It works from the room's present state alone,
// so an extra call does no harm; SeatClaimed relies on this to return a seat that nobody took.
void RoomService::RefreshOpen(const Room& room) {
  if (room.FoundByRandomJoin(limits.matchRoomSize) && !room.Empty()) {
    directory.OfferSeat(LobbyOf(room), room.Id());
  } else {
    directory.WithdrawSeat(LobbyOf(room), room.Id());
  }
}

void RoomService::CloseRoomIfEmpty(Room& room) {
  // A held seat still counts as an actor, so a room whose players have all lost their links stays
  // open until those seats are released.
  if (!room.Empty()) return;
  log.Info("room " + Quoted(room.Setup().name) + " closed");
  directory.WithdrawSeat(LobbyOf(room), room.Id());
  directory.ReleaseName(LobbyOf(room), room.Setup().name, room.Id());
  matches.OnClose(room.Id(), room.Setup().maxPlayers == limits.matchRoomSize);
  matchRooms.Close(room.Id());
  seatTokens.ForgetRoom(room.Id());
  // Must be last: the calls above still read the room's id and setup, and the reference is dead
  // after this.
  rooms.erase(room.Id());
}

void RoomService::Handle(Peer& peer, const platform::LeaveRoomRequest&) {
  if (peer.roomId == 0) return Refuse(peer, Failure::Refused, platform::kNotAllowed, "not in a room");
  // The reply comes after the removal, so the player count in ConnectedEvent is read once the peer
  // is back outside every lobby.
  Leave(peer);
  Send(peer, platform::LeftRoomEvent{});
  Send(peer,
       platform::ConnectedEvent{.playersOnline = directory.PlayersOnline(peer.gameVersion), .userId = peer.userId});
}

void RoomService::Handle(Peer& peer, const platform::InstantiateRequest& m) {
  Room* room = RoomOf(peer);
  if (!room) return Drop(peer, "creation outside a room");
  if (matchRooms.Has(room->Id())) return RefuseInMatch(peer, "a creation in a match room");
  // An empty string means accepted. The room records the creation before it is relayed, so players
  // who enter later receive it through SendRoom.
  const std::string problem = room->AddCreation(peer.actor, m.creation);
  if (!problem.empty()) {
    // Drop counts the message and warns once per peer in the log; Refuse then gives the client an
    // answer, which Drop doesn't.
    Drop(peer, "creation refused: " + problem);
    return Refuse(peer, Failure::Refused, platform::kNotAllowed, "creation refused: " + problem);
  }
  ForOthers(*room, peer, [&](Peer& other) {
    Send(other, platform::InstantiatedEvent{.sender = peer.actor, .creation = m.creation});
  });
}

void RoomService::Handle(Peer& peer, const platform::DestroyRequest& m) {
  Room* room = RoomOf(peer);
  if (!room) return Drop(peer, "removal outside a room");
  if (matchRooms.Has(room->Id())) return RefuseInMatch(peer, "a removal in a match room");
  const std::string problem = room->RemoveView(peer.actor, m.viewId);
  if (!problem.empty()) {
    Drop(peer, "removal refused: " + problem);
    return Refuse(peer, Failure::Refused, platform::kNotAllowed, "removal refused: " + problem);
  }
  ForOthers(*room, peer,
            [&](Peer& other) { Send(other, platform::DestroyedEvent{.sender = peer.actor, .viewId = m.viewId}); });
}

void RoomService::Handle(Peer& peer, const platform::CallRequest& m) {
  const std::string* method = peer.inMethods.Resolve(m.method);
  if (!method) {
    ++refusedCalls;
    return Drop(peer, "call with an unknown method id");
  }
  Room* room = RoomOf(peer);
  if (!room) {
    ++refusedCalls;
    return Drop(peer, "call outside a room");
  }
  if (matchRooms.Has(room->Id())) {
    // In a match room the referee decides what becomes of the call, whatever delivery it asked
    // for; nothing is relayed from here. An empty refusal means it was accepted.
    const std::string refusal = matchRooms.Call(room->Id(), peer.actor, m.viewId, *method, m.args, Seconds(now));
    if (!refusal.empty()) RefuseInMatch(peer, *method + ": " + refusal);
    return;
  }
  if (m.delivery == platform::Delivery::Service) {
    ++refusedCalls;
    return Drop(peer, "a call for the service in a room with no referee");
  }
  if (m.delivery == platform::Delivery::Owner) {
    // A call to a departed owner (or a removed view) is not delivered.
    const std::optional<std::int32_t> owner = room->OwnerOf(m.viewId);
    const RoomActor* target = owner ? room->FindActor(*owner) : nullptr;
    // The caller gets no copy of its own call: if it owns the view itself, nothing is sent.
    Peer* to = target && target->peer != peer.id ? FindPeer(target->peer) : nullptr;
    if (to) SendCall(*to, peer.actor, m.viewId, *method, m.args);
    return;
  }
  if (platform::IsBuffered(m.delivery) && room->ViewLive(m.viewId)) {
    BufferedCall call{
        .sender = peer.actor, .viewId = m.viewId, .method = *method, .args = m.args, .setter = m.replaceable};
    // A full store costs later joiners the call, not the players present, as it is still relayed
    // below. A call on a view that is no longer live is relayed without being stored.
    if (!room->Buffer(std::move(call))) {
      ++refusedCalls;
      Drop(peer, "the room's buffered store is full");
    }
  }
  ForOthers(*room, peer, [&](Peer& other) { SendCall(other, peer.actor, m.viewId, *method, m.args); });
}

void RoomService::Handle(Peer& peer, const platform::StateRequest& m) {
  Room* room = RoomOf(peer);
  if (!room) return Drop(peer, "state outside a room");
  if (matchRooms.Has(room->Id())) return RefuseInMatch(peer, "object state in a match room");
  // State is passed on but not stored, so a player who enters later doesn't get it from SendRoom.
  ForOthers(*room, peer, [&](Peer& other) {
    Send(other, platform::StateEvent{.sender = peer.actor, .viewId = m.viewId, .values = m.values});
  });
}

// The player is not told; the refusal shows in the counter and the log.
void RoomService::RefuseInMatch(Peer& peer, const std::string& why) {
  ++refusedCalls;
  const std::string line = "refused a call of player " + std::to_string(peer.actor) + " " + Quoted(peer.name) +
                           " in room " + std::to_string(peer.roomId) + ": " + why;
  // One line per peer at Info, every one at Debug: a hostile flood must not flood the log.
  if (!std::exchange(peer.loggedRefereeRefusal, true)) return log.Info(line);
  log.Debug(line);
}

void RoomService::CallRoom(RoomId roomId, std::int32_t sender, std::int32_t except, std::int32_t view,
                           std::string_view method, const platform::NetArgs& args, referee::Keep keep) {
  Room* room = FindRoom(roomId);
  if (!room) return;
  const std::string name(method);
  // Stored even if some seats have no link at the moment: a player who comes back gets the call
  // from SendRoom.
  if (keep != referee::Keep::No) {
    room->Buffer(
        {.sender = sender, .viewId = view, .method = name, .args = args, .setter = keep == referee::Keep::Setter});
  }
  for (const RoomActor& actor : room->Actors()) {
    // Seats are compared by actor number. Admit uses 0 for failure, so an except of 0 leaves
    // nobody out.
    if (actor.player.actor == except) continue;
    if (Peer* to = FindPeer(actor.peer)) SendCall(*to, sender, view, name, args);
  }
}

void RoomService::CallActor(RoomId roomId, std::int32_t actor, std::int32_t view, std::string_view method,
                            const platform::NetArgs& args) {
  Room* room = FindRoom(roomId);
  const RoomActor* seated = room ? room->FindActor(actor) : nullptr;
  // An unknown room, a free seat and a seat without a link all end here with nothing sent and
  // nothing stored.
  if (Peer* to = seated ? FindPeer(seated->peer) : nullptr) {
    SendCall(*to, referee::MatchCalls::kServiceSender, view, std::string(method), args);
  }
}

// Gives work that starts outside a message or a tick the same protection: closes it causes wait
// until it has finished.
void RoomService::AsHandler(const std::function<void()>& work) {
  const Busy handling(*this);
  work();
}

// A match that has started takes nobody else, even once a seat is free again.
// Each seat is given its token: its device may come back with it should its link be cut.
void RoomService::MatchStarted(RoomId roomId) {
  matches.OnStarted(roomId);
  Room* room = FindRoom(roomId);
  if (!room) return;
  room->Close();
  // The limit is in seconds and the client is told milliseconds: 30 seconds become 30000.
  const auto graceMs = static_cast<std::int32_t>(limits.reconnectGraceSeconds * 1000.0);
  std::vector<std::string> issued;
  for (const RoomActor& actor : room->Actors()) {
    // A token is issued even for a seat whose link is down, so the settlement covers every seat in
    // the room at the start.
    issued.push_back(seatTokens.Issue(roomId, actor.player.actor));
    if (Peer* to = FindPeer(actor.peer)) {
      Send(*to, platform::SeatEvent{.seatToken = issued.back(), .address = rejoinAddress, .graceMs = graceMs});
    }
  }
  settlement.Began(issued);
}

void RoomService::MatchDecided(RoomId room, const referee::Ruling& ruling,
                               const std::function<std::int32_t(std::int32_t actor)>& seatOf) {
  const referee::Outcome outcome = ruling.outcome;
  // A match ended by a departure or declared void doesn't count as finished.
  if (outcome != referee::Outcome::Departure && outcome != referee::Outcome::Void) matches.OnFinished(room);
  std::vector<platform::SeatOutcome> seats;
  // Goes by the tokens issued at the start and not by who is in the room now, so a player who has
  // left still gets a result.
  for (const auto& [actor, token] : seatTokens.OfRoom(room)) {
    // The winner is a seat of the match, not an actor number, hence the translation. If seat 1
    // wins and actor 5 sits there, actor 5 has won and the others have lost; a void match gives
    // everyone Void.
    const bool won = outcome != referee::Outcome::Void && seatOf(actor) == ruling.state.winner;
    const platform::SettleResult result = outcome == referee::Outcome::Void ? platform::SettleResult::Void
                                          : won                             ? platform::SettleResult::Won
                                                                            : platform::SettleResult::Lost;
    seats.push_back({.seatToken = token, .result = result});
  }
  settlement.Record(seats);
  // The room is just noted here. Its held seats are released in CloseDeferred, since that may
  // close the room, which must not happen in the middle of the ruling.
  decidedRooms.push_back(room);
}

void RoomService::Handle(Peer& peer, const platform::PingRequest& m) {
  Send(peer, platform::PongEvent{.stamp = m.stamp, .playersOnline = directory.PlayersOnline(peer.gameVersion)});
}

void RoomService::Handle(Peer& peer, const platform::RedeemTicketRequest& m) {
  if (peer.roomId != 0) return Refuse(peer, Failure::Refused, platform::kNotAllowed, "already in a room");
  if (m.ticket.empty() || !Usable(m.ticket, limits.maxNameBytes)) {
    return CloseRefused(peer, "the ticket is empty, over " + std::to_string(limits.maxNameBytes) +
                                  " bytes or holds control characters");
  }
  directory.RedeemTicket(m.ticket,
                         [this, id = peer.id](const std::optional<TicketGrant>& grant) { TicketRedeemed(id, grant); });
}

// A ticket grants either a seat in a room here or, without a seat, the creation of a room. It is
// bound to a game version, and one for another version gets the same refusal as an unknown ticket.
void RoomService::TicketRedeemed(platform::ConnectionId id, const std::optional<TicketGrant>& grant) {
  Peer* peer = FindPeer(id);
  Room* seatRoom = grant && grant->seat ? FindRoom(*grant->seat) : nullptr;
  if (!peer || peer->roomId != 0) {
    // The ticket is spent: its seat goes back on offer at once.
    if (seatRoom) RefreshOpen(*seatRoom);
    return;
  }
  if (!grant || grant->lobby.gameVersion != peer->gameVersion) {
    return Refuse(*peer, Failure::Refused, platform::kTicketRefused, "the ticket is unknown, used or expired");
  }
  // The move comes first, because CreateHere makes the room in the peer's current lobby and Enter
  // doesn't change it.
  MoveToLobby(*peer, grant->lobby.lobby);
  if (!grant->seat) return CreateHere(*peer, grant->creation);
  if (!seatRoom) return Refuse(*peer, Failure::JoinRandom, platform::kTicketRefused, "the room has closed");
  ReleaseReservation(*peer);
  Enter(*peer, *seatRoom);
}

void RoomService::Handle(Peer& peer, const platform::RejoinRequest& m) {
  if (peer.roomId != 0) return Refuse(peer, Failure::Refused, platform::kNotAllowed, "already in a room");
  const std::optional<SeatRef> seat = seatTokens.Find(m.seatToken, m.actor);
  Room* room = seat ? FindRoom(seat->room) : nullptr;
  const RoomActor* actor = room ? room->FindActor(seat->actor) : nullptr;
  const referee::MatchReferee* match = room ? matchRooms.Referee(room->Id()) : nullptr;
  // The match must still be running. A bad token, a closed room, a seat given up and a decided
  // match all get the same answer.
  if (!actor || !match || match->Decided()) {
    log.Info("refused a rejoin of peer " + std::to_string(peer.id) + ": no running match holds that seat");
    return Refuse(peer, Failure::Refused, platform::kRejoinRefused, "no running match holds this seat");
  }
  TakeSeatBack(peer, *room, seat->actor);
}

// The player's new link replaces whatever its seat had: nothing (a held seat), or an old link
// still open (a hand-over from Wi-Fi to mobile), which is closed without a departure.
void RoomService::TakeSeatBack(Peer& peer, Room& room, std::int32_t actor) {
  if (Peer* old = FindPeer(room.FindActor(actor)->peer)) {
    // The old link loses its room before it is closed, so CloseNow finds no seat to hold or give
    // up and the seat passes to the new link untouched.
    old->roomId = 0;
    old->actor = 0;
    outbox.Close(old->id);
    OnClose(old->id);
  }
  room.Attach(actor, peer.id);
  peer.roomId = room.Id();
  peer.actor = actor;
  MoveToLobby(peer, room.Setup().lobby);
  outbox.LimitQueue(peer.id, limits.maxQueuedBytesInRoom);
  // The client gets the whole room again. The others are sent no PlayerEnteredEvent, as they were
  // never told that the player had left.
  SendRoom(peer, room, actor);
  log.Info("player " + std::to_string(actor) + " " + Quoted(peer.name) + " came back to room " +
           Quoted(room.Setup().name));
  matchRooms.Return(room.Id(), actor, Seconds(now));
}

// A seat of a match still running here is pending; any other is answered from the records.
void RoomService::Handle(Peer& peer, const platform::SettleRequest& m) {
  if (m.seatToken.empty() || !Usable(m.seatToken, limits.maxNameBytes)) {
    return CloseRefused(peer, "the seat token is empty, over " + std::to_string(limits.maxNameBytes) +
                                  " bytes or holds control characters");
  }
  const std::optional<SeatRef> seat = seatTokens.Holder(m.seatToken);
  const referee::MatchReferee* match = seat ? matchRooms.Referee(seat->room) : nullptr;
  // Asks the referee first, so a running match is answered with Pending and the records are not
  // consulted.
  if (match && !match->Decided()) {
    return Send(peer, platform::SettledEvent{.seatToken = m.seatToken, .result = platform::SettleResult::Pending});
  }
  // The answer may come later, so the id and token are copied and the peer is looked up again. A
  // peer that has gone by then gets nothing.
  settlement.Answer(m.seatToken, [this, id = peer.id, token = m.seatToken](platform::SettleResult result) {
    AsHandler([&] {
      if (Peer* to = FindPeer(id)) Send(*to, platform::SettledEvent{.seatToken = token, .result = result});
    });
  });
}

// Offers the open rooms again but, unlike RefreshOpen, withdraws nothing.
void RoomService::OfferOpenSeats() {
  for (const auto& [id, room] : rooms) {
    if (room->FoundByRandomJoin(limits.matchRoomSize) && !room->Empty()) directory.OfferSeat(LobbyOf(*room), id);
  }
}

void RoomService::ClaimRoomNames() {
  // The answers are ignored: a room that is already open keeps its name whatever the directory
  // says.
  for (const auto& [id, room] : rooms) directory.ClaimName(LobbyOf(*room), room->Setup().name, id, [](bool) {});
}

void RoomService::AwaitDirectory(Peer& peer, Failure failure, HeldRequest held) {
  // The time is set once and kept when the request is held again. With a limit of 10 seconds, a
  // request first held at 0 and again at 6 is refused if it comes back at 11.
  if (!peer.waitingForDirectory) peer.waitingForDirectory = now;
  const auto waited = std::chrono::duration<double>(now - *peer.waitingForDirectory).count();
  if (waited > limits.directoryWaitSeconds) {
    return Refuse(peer, failure, platform::kDirectoryUnavailable, "matchmaking is unavailable for now");
  }
  heldForDirectory.push_back(std::move(held));
}

void RoomService::DirectoryAnswers() {
  const Busy handling(*this);
  // The list is taken out before the loop, because a handler that still can't reach the directory
  // adds its request to heldForDirectory again.
  std::vector<HeldRequest> held = std::exchange(heldForDirectory, {});
  for (const HeldRequest& request : held) {
    Peer* peer = FindPeer(request.peer);
    if (!peer) continue;
    // Seated or moved to another lobby meanwhile: nothing waits any more.
    if (peer->roomId != 0 || LobbyOf(*peer) != request.lobby) {
      peer->waitingForDirectory.reset();
      continue;
    }
    // Runs the ordinary handler from the start, so all its checks apply again to the peer as it is
    // now.
    std::visit([&](const auto& m) { Handle(*peer, m); }, request.request);
  }
}

void RoomService::RefuseLapsedWaits() {
  std::vector<HeldRequest> kept;
  for (HeldRequest& request : heldForDirectory) {
    Peer* peer = FindPeer(request.peer);
    // A peer without a mark has been served or refused since. This also means that two held
    // requests of one peer bring a single refusal, as Refuse clears the mark.
    if (!peer || !peer->waitingForDirectory) continue;
    const auto waited = std::chrono::duration<double>(now - *peer->waitingForDirectory).count();
    if (waited <= limits.directoryWaitSeconds) {
      kept.push_back(std::move(request));
      continue;
    }
    const bool joining = std::holds_alternative<platform::JoinRandomRoomRequest>(request.request);
    Refuse(*peer, joining ? Failure::JoinRandom : Failure::CreateRoom, platform::kDirectoryUnavailable,
           "matchmaking is unavailable for now");
  }
  heldForDirectory = std::move(kept);
}

}  // namespace server

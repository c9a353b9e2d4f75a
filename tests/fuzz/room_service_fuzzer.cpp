// The room service itself, driven by several connections at once: requests coded in a few bytes
// each, with cut-offs (a reader that stops reading is closed from inside a send, as the transport
// does) and closes interleaved. Match rooms (rooms for two in the game's lobbies) are refereed:
// the connections send the match's intents and the referee's own calls with values fair and foul,
// and time runs on so shots are played and ruled and clocks run out. The sanitizers catch a
// handler that uses a peer or a room that a nested close has freed; the checks below catch broken
// rules and leaks, and a match call of the service's that no device would take.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "platform/net/protocol/MessageCodec.hpp"
#include "referee/MatchCalls.hpp"
#include "server/InProcessDirectory.hpp"
#include "server/RoomService.hpp"

namespace {
using namespace platform;

constexpr std::size_t kSlots = 5;

// Aborts rather than returns an error, because the fuzzer records an input as failing when the
// process dies. Unlike assert, it also works in builds with NDEBUG.
void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// One device's connection as the transport sees it.
struct Slot {
  ConnectionId id = 0;
  // Open at the transport; a cut-off or a close ends it at once, the service hears of it later.
  bool open = false;
  // Bytes it may be sent before it counts as a reader that stopped reading; 0: it reads everything.
  std::size_t stallAfter = 0;
  std::size_t received = 0;
  std::int32_t actor = 0;
  OutgoingMethods methods;
  IncomingMethods names;
};

// Every match state the service sends must be one a device takes.
void CheckMatchCall(Slot& slot, const CallEvent& call) {
  const std::string* name = slot.names.Resolve(call.method);
  Check(name != nullptr, "a call whose name never came");
  if (*name != referee::MatchCalls::kMatchState) return;
  Check(call.sender == referee::MatchCalls::kServiceSender, "a match state from a device");
  Check(referee::StateCall::Decode(call.args).has_value(), "a match state no device would take");
}

class FuzzOutbox final : public server::Outbox {
 public:
  void Send(ConnectionId peer, const SharedBytes& bytes) override {
    Check(!forgotten.contains(peer), "a message to a peer whose close the service has handled");
    Slot* slot = Find(peer);
    if (!slot || !slot->open) return;
    const std::optional<ServerMessage> message = MessageCodec::DecodeServer(*bytes);
    Check(message.has_value(), "the service sent something no client can read");
    if (const auto* joined = std::get_if<RoomJoinedEvent>(&*message)) {
      Check(static_cast<std::int32_t>(joined->players.size()) <= joined->maxPlayers, "an overfilled room");
      slot->actor = joined->actor;
    }
    if (const auto* call = std::get_if<CallEvent>(&*message)) CheckMatchCall(*slot, *call);
    slot->received += bytes->size();
    const std::size_t limit = std::min(slot->stallAfter, queueLimits[peer]);
    if (slot->stallAfter > 0 && slot->received > limit) CutOff(*slot);
  }
  void Close(ConnectionId peer) override {
    if (Slot* slot = Find(peer); slot && slot->open) CutOff(*slot);
  }
  void Refuse(ConnectionId peer, const std::string&) override { Close(peer); }
  void LimitQueue(ConnectionId peer, std::size_t maxQueuedBytes) override { queueLimits[peer] = maxQueuedBytes; }

  void CutOff(Slot& slot) {
    // The slot is closed before the service is told, so that sends or closes made inside OnClose
    // find it shut and do not cut it off a second time.
    slot.open = false;
    closing.push_back(slot.id);
    service->OnClose(slot.id);
  }
  // Once the outermost call has returned, every close reported during it has been handled.
  void Settle() {
    for (ConnectionId id : closing) forgotten.insert(id);
    closing.clear();
  }
  Slot* Find(ConnectionId id) {
    for (Slot& slot : slots) {
      if (slot.id == id) return &slot;
    }
    // A slot taken over by a newer connection no longer answers to its old id, so null is an
    // ordinary result here.
    return nullptr;
  }

  server::RoomService* service = nullptr;
  std::array<Slot, kSlots> slots;
  std::vector<ConnectionId> closing;
  std::set<ConnectionId> forgotten;
  std::map<ConnectionId, std::size_t> queueLimits;
};

server::ServiceLimits FuzzLimits() {
  // Small limits let short inputs reach them: five slots compete for rooms of at most four, and
  // five calls with 900 bytes of arguments already exceed the 4096 buffered bytes. The message
  // burst is the exception, set far above what an input can send so that requests get through to
  // the handlers.
  server::ServiceLimits limits;
  limits.messageBurst = 1e9;
  limits.maxPlayersPerRoom = 4;
  limits.maxBufferedCalls = 16;
  limits.maxBufferedBytes = 4096;
  limits.maxQueuedBytesOutsideRoom = 512;
  limits.maxQueuedBytesInRoom = 4096;
  return limits;
}

// The list must not be empty, since size() - 1 would wrap around to a huge index.
std::string Pick(FuzzedDataProvider& input, std::initializer_list<const char*> choices) {
  const std::size_t index = input.ConsumeIntegralInRange<std::size_t>(0, choices.size() - 1);
  return *(choices.begin() + index);
}

float Number(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return std::numeric_limits<float>::quiet_NaN();
    case 1:
      return input.ConsumeBool() ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::infinity();
    default:
      return input.ConsumeFloatingPointInRange(-40.0f, 40.0f);
  }
}

NetValue Value(FuzzedDataProvider& input, NetType type) {
  switch (type) {
    case NetType::Int:
      return input.ConsumeIntegralInRange(-2, 12);
    case NetType::Float:
      return Number(input);
    case NetType::Bool:
      return input.ConsumeBool();
    case NetType::String:
      return std::string(input.ConsumeIntegralInRange<std::size_t>(0, 900), 'a');
    case NetType::Vector3:
      // Mostly a shot a cue could play, so that shots are played and ruled.
      if (input.ConsumeIntegralInRange(0, 3) != 0) {
        return Vec3(input.ConsumeFloatingPointInRange(-20.0f, 20.0f), 0.0f,
                    input.ConsumeFloatingPointInRange(-20.0f, 20.0f));
      }
      return Vec3(Number(input), input.ConsumeBool() ? 0.0f : Number(input), Number(input));
  }
  return 0;
}

// A call of the match's table, with arguments of its types (or, now and then, of others), or a
// call the table does not have.
ClientMessage Call(FuzzedDataProvider& input, Slot& slot) {
  const std::vector<referee::CallEntry>& table = referee::MatchCalls::Table();
  const std::size_t pick = input.ConsumeIntegralInRange<std::size_t>(0, table.size());
  CallRequest call;
  call.delivery = static_cast<Delivery>(input.ConsumeIntegralInRange<int>(0, kDeliveryCount - 1));
  call.replaceable = input.ConsumeBool();
  if (pick == table.size()) {
    call.viewId = input.ConsumeBool() ? input.ConsumeIntegralInRange(1, 4) : slot.actor * kViewBlock + 1;
    call.method = slot.methods.Reference(Pick(input, {"SetTimer_RPC", "Note_RPC", "Disconnect_RPC"}));
    call.args = {std::string(input.ConsumeIntegralInRange<std::size_t>(0, 900), 'x')};
    return call;
  }
  const referee::CallEntry& entry = table[pick];
  call.viewId = input.ConsumeIntegralInRange(0, 9) == 0 ? 2 : entry.view;
  call.method = slot.methods.Reference(std::string(entry.method));
  for (const NetType type : entry.types) {
    const bool other = input.ConsumeIntegralInRange(0, 15) == 0;
    call.args.push_back(Value(input, other ? static_cast<NetType>(input.ConsumeIntegralInRange(0, 4)) : type));
  }
  return call;
}

ClientMessage Request(FuzzedDataProvider& input, Slot& slot) {
  // A match takes many calls: half of all requests are calls.
  if (input.ConsumeBool()) return Call(input, slot);
  switch (input.ConsumeIntegralInRange(0, 11)) {
    case 0:
      return HelloRequest{Pick(input, {"1.2", "1.2", "1.2", "2.0", "1.1"}), Pick(input, {"ann", "bob", ""})};
    case 1:
      return JoinLobbyRequest{Pick(input, {"Lobby1", "Lobby1", "Lobby2", "friends", ""})};
    case 2:
      return JoinRandomRoomRequest{};
    case 3:
      return CreateRoomRequest{.roomName = Pick(input, {"ann' Game", "bob' Game", ""}),
                               .maxPlayers = input.ConsumeBool() ? 2 : input.ConsumeIntegralInRange(0, 5),
                               .publishUserId = input.ConsumeBool(),
                               .isVisible = input.ConsumeIntegralInRange(0, 7) != 0,
                               .isOpen = input.ConsumeIntegralInRange(0, 7) != 0};
    case 4:
      return LeaveRoomRequest{};
    case 5:
      return InstantiateRequest{{.viewId = slot.actor * kViewBlock + input.ConsumeIntegralInRange(1, 4),
                                 .viewCount = input.ConsumeIntegralInRange(1, 3),
                                 .templateName = std::string(input.ConsumeIntegralInRange<std::size_t>(1, 900), 'T')}};
    case 6:
      return DestroyRequest{input.ConsumeBool() ? input.ConsumeIntegralInRange(1, 4)
                                                : slot.actor * kViewBlock + input.ConsumeIntegralInRange(1, 4)};
    case 7:
      return StateRequest{.viewId = input.ConsumeIntegralInRange(1, 4), .values = {1}};
    case 8:
      return PingRequest{};
    case 9:
      return RedeemTicketRequest{Pick(input, {"", "ticket"})};
    case 10:
      return RejoinRequest{input.ConsumeIntegralInRange(0, 3), Pick(input, {"", "00112233445566778899aabbccddeeff"})};
    default:
      return Call(input, slot);
  }
}

// What a game does to reach a match, in one step: greet, join a game lobby, open a room for two
// or take a seat, and say its avatar. Matches then start often enough for the calls that follow
// to play shots.
void EnterMatch(FuzzedDataProvider& input, Slot& slot, server::RoomService& service, server::TimePoint now) {
  const auto say = [&](const ClientMessage& message) {
    if (slot.open) service.OnMessage(slot.id, MessageCodec::Encode(message), now);
  };
  say(HelloRequest{referee::MatchCalls::kGameVersion, "player"});
  say(JoinLobbyRequest{Pick(input, {"Lobby1", "Lobby2"})});
  say(input.ConsumeBool() ? ClientMessage{CreateRoomRequest{.maxPlayers = 2}} : ClientMessage{JoinRandomRoomRequest{}});
  say(CallRequest{.viewId = referee::MatchCalls::kManagerView,
                  .delivery = Delivery::Service,
                  .replaceable = false,
                  .method = slot.methods.Reference(referee::MatchCalls::kSetAvatar),
                  .args = {input.ConsumeIntegralInRange(0, 9)}});
}

// A shot a cue could play, in a few bytes: in turn or not, it is the referee's to take or refuse.
void Shoot(FuzzedDataProvider& input, Slot& slot, server::RoomService& service, server::TimePoint now) {
  if (!slot.open) return;
  const platform::Shot shot{.heading = input.ConsumeFloatingPointInRange(-3.2, 3.2),
                            .speed = input.ConsumeFloatingPointInRange(0.0, 63.0),
                            .tipX = input.ConsumeFloatingPointInRange(-0.35, 0.35),
                            .tipY = input.ConsumeFloatingPointInRange(-0.35, 0.35)};
  service.OnMessage(slot.id,
                    MessageCodec::Encode(CallRequest{.viewId = referee::MatchCalls::kManagerView,
                                                     .delivery = Delivery::Service,
                                                     .replaceable = false,
                                                     .method = slot.methods.Reference(referee::MatchCalls::kShoot),
                                                     .args = referee::MatchCalls::ShotArgs(shot)}),
                    now);
}

void Step(FuzzedDataProvider& input, FuzzOutbox& outbox, server::RoomService& service, ConnectionId& nextId,
          server::TimePoint& now) {
  Slot& slot = outbox.slots[input.ConsumeIntegralInRange<std::size_t>(0, kSlots - 1)];
  switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0:
      if (slot.open) return;
      slot = Slot{.id = nextId++, .open = true};
      return service.OnOpen(slot.id, now);
    case 1:
      if (slot.open) outbox.CutOff(slot);
      return;
    case 2:
      slot.stallAfter = input.ConsumeIntegralInRange<std::size_t>(0, 8192);
      return;
    case 3:
      now += std::chrono::milliseconds(input.ConsumeIntegralInRange(0, 30'000));
      service.RefereeTick(now);
      return service.Tick(now);
    case 4: {
      if (!slot.open) return;
      const std::vector<std::uint8_t> raw = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 64));
      return service.OnMessage(slot.id, raw, now);
    }
    case 5:
      return EnterMatch(input, slot, service, now);
    case 6:
      return Shoot(input, slot, service, now);
    default:
      if (!slot.open) return;
      service.OnMessage(slot.id, MessageCodec::Encode(Request(input, slot)), now);
  }
}

// Whatever the devices sent, every referee's match is one the rules can reach, and an outcome, once
// there, stays.
void CheckReferees(const server::RoomService& service, std::set<server::RoomId>& decided) {
  for (server::RoomId room = 1; room <= 64; ++room) {
    const referee::MatchReferee* match = service.RefereeOf(room);
    if (!match) continue;
    Check(match->Current().Plausible(), "a referee's state no rule could reach");
    Check(match->Decided() || !decided.contains(room), "an outcome undone");
    if (match->Decided()) decided.insert(room);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  FuzzOutbox outbox;
  server::InProcessDirectory directory;
  Log log;
  log.SetEcho(false);
  log.SetMinimumLevel(LogLevel::Error);
  server::RoomService service(FuzzLimits(), outbox, directory, log);
  outbox.service = &service;
  ConnectionId nextId = 1;
  server::TimePoint now = server::TimePoint{} + std::chrono::hours(1);
  std::set<server::RoomId> decided;
  while (input.remaining_bytes() > 0) {
    Step(input, outbox, service, nextId, now);
    outbox.Settle();
    std::size_t open = 0;
    for (const Slot& slot : outbox.slots) open += slot.open ? 1 : 0;
    Check(service.Metrics().connections == open, "the service's connections differ from the transport's");
    CheckReferees(service, decided);
  }
  for (Slot& slot : outbox.slots) {
    if (slot.open) outbox.CutOff(slot);
  }
  outbox.Settle();
  // A match's seats are held for their players' grace after a cut; once it has run out, nothing stays.
  now += std::chrono::seconds(static_cast<int>(FuzzLimits().reconnectGraceSeconds) + 5);
  service.RefereeTick(now);
  service.Tick(now);
  outbox.Settle();
  const server::ServiceMetrics left = service.Metrics();
  Check(left.rooms == 0 && left.players == 0 && left.connections == 0, "rooms or players outlived every connection");
  Check(directory.PlayersByLobby().empty(), "the directory still counts players");
  // Every name and seat went with its room: a new player takes the same name at once.
  outbox.slots[0] = Slot{.id = nextId++, .open = true};
  service.OnOpen(outbox.slots[0].id, now);
  service.OnMessage(outbox.slots[0].id, MessageCodec::Encode(HelloRequest{"1.2", "ann"}), now);
  service.OnMessage(outbox.slots[0].id,
                    MessageCodec::Encode(CreateRoomRequest{.roomName = "ann' Game", .maxPlayers = 2}), now);
  Check(service.Metrics().rooms == 1, "a room name outlived its room");
  return 0;
}

// The room service itself, driven by several connections at once: requests coded in a few bytes
// each, with cut-offs (a reader that stops reading is closed from inside a send, as the transport
// does) and closes interleaved. The sanitizers catch a handler that uses a peer or a room that a
// nested close has freed; the checks below catch broken rules and leaks.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/net/protocol/MessageCodec.hpp"
#include "server/InProcessDirectory.hpp"
#include "server/RoomService.hpp"

namespace {
using namespace platform;

constexpr std::size_t kSlots = 5;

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
};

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
    return nullptr;
  }

  server::RoomService* service = nullptr;
  std::array<Slot, kSlots> slots;
  std::vector<ConnectionId> closing;
  std::set<ConnectionId> forgotten;
  std::map<ConnectionId, std::size_t> queueLimits;
};

server::ServiceLimits FuzzLimits() {
  server::ServiceLimits limits;
  limits.messageBurst = 1e9;
  limits.maxPlayersPerRoom = 4;
  limits.maxBufferedCalls = 16;
  limits.maxBufferedBytes = 4096;
  limits.maxQueuedBytesOutsideRoom = 512;
  limits.maxQueuedBytesInRoom = 4096;
  return limits;
}

std::string Pick(FuzzedDataProvider& input, std::initializer_list<const char*> choices) {
  const std::size_t index = input.ConsumeIntegralInRange<std::size_t>(0, choices.size() - 1);
  return *(choices.begin() + index);
}

ClientMessage Call(FuzzedDataProvider& input, Slot& slot) {
  CallRequest call;
  call.viewId = input.ConsumeBool() ? input.ConsumeIntegralInRange(1, 4) : slot.actor * kViewBlock + 1;
  call.delivery = static_cast<Delivery>(input.ConsumeIntegralInRange<int>(0, kDeliveryCount - 1));
  call.replaceable = input.ConsumeBool();
  call.method = slot.methods.Reference(Pick(input, {"SetTimer_RPC", "Note_RPC", "Chat_RPC"}));
  call.args = {std::string(input.ConsumeIntegralInRange<std::size_t>(0, 900), 'x')};
  return call;
}

ClientMessage Request(FuzzedDataProvider& input, Slot& slot) {
  switch (input.ConsumeIntegralInRange(0, 11)) {
    case 0:
      return HelloRequest{Pick(input, {"1.2", "2.0"}), Pick(input, {"ann", "bob", ""})};
    case 1:
      return JoinLobbyRequest{Pick(input, {"Lobby1", "Lobby2", ""})};
    case 2:
      return JoinRandomRoomRequest{};
    case 3:
      return CreateRoomRequest{.roomName = Pick(input, {"ann' Game", "bob' Game", ""}),
                               .maxPlayers = input.ConsumeIntegralInRange(0, 5),
                               .publishUserId = input.ConsumeBool(),
                               .isVisible = input.ConsumeBool(),
                               .isOpen = input.ConsumeBool()};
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
    default:
      return Call(input, slot);
  }
}

void Step(FuzzedDataProvider& input, FuzzOutbox& outbox, server::RoomService& service, ConnectionId& nextId,
          server::TimePoint& now) {
  Slot& slot = outbox.slots[input.ConsumeIntegralInRange<std::size_t>(0, kSlots - 1)];
  switch (input.ConsumeIntegralInRange(0, 5)) {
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
      return service.Tick(now);
    case 4: {
      if (!slot.open) return;
      const std::vector<std::uint8_t> raw = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 64));
      return service.OnMessage(slot.id, raw, now);
    }
    default:
      if (!slot.open) return;
      service.OnMessage(slot.id, MessageCodec::Encode(Request(input, slot)), now);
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
  while (input.remaining_bytes() > 0) {
    Step(input, outbox, service, nextId, now);
    outbox.Settle();
    std::size_t open = 0;
    for (const Slot& slot : outbox.slots) open += slot.open ? 1 : 0;
    Check(service.Metrics().connections == open, "the service's connections differ from the transport's");
  }
  for (Slot& slot : outbox.slots) {
    if (slot.open) outbox.CutOff(slot);
  }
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

#include "loadtest/LoadBot.hpp"

#include <algorithm>
#include <cmath>

#include "platform/net/NetworkSettings.hpp"
#include "platform/net/protocol/MessageBatch.hpp"
#include "platform/net/protocol/MessageCodec.hpp"

namespace loadtest {

namespace {
using namespace platform;
constexpr double kTurnSeconds = 7.0;
constexpr double kShotSeconds = 3.0;
constexpr int kBalls = 16;
// The two player panels: scene views, so they live as long as the room.
constexpr std::int32_t kPanelView = 10;

// Built one value at a time: braced lists of the variant trip a false warning of this compiler.
NetArgs One(NetValue value) {
  NetArgs args;
  args.push_back(std::move(value));
  return args;
}

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

LoadBot::LoadBot(NetLoop& loop, std::string url, std::string lobby, double phaseSeconds, LatencyHistogram& latencies)
    : loop(loop),
      url(std::move(url)),
      lobby(std::move(lobby)),
      phase(phaseSeconds),
      framesPerSend(static_cast<std::uint64_t>(std::max(1.0, std::round(60.0 / NetworkSettings{}.sendRate)))),
      latencies(latencies) {}

void LoadBot::Open() {
  link = std::make_unique<WsClientLink>(
      loop, ClientLinkEvents{.onOpen = [this] { Send(HelloRequest{.gameVersion = "1.0", .playerName = "bot"}); },
                             .onMessage = [this](std::span<const std::uint8_t> bytes) { OnBatch(bytes); },
                             .onClose = [this](const std::string&) { failed = true; }});
  std::string error;
  if (!link->Open(url, {}, error)) failed = true;
}

void LoadBot::Send(const ClientMessage& message) {
  std::vector<std::uint8_t> batch;
  MessageBatch::Append(batch, MessageCodec::Encode(message));
  link->Send(std::move(batch));
}

void LoadBot::SendGathered() {
  if (gatheredCalls.empty() && gatheredStates.empty()) return;
  const std::int64_t now = NowNs();
  std::vector<std::uint8_t> batch;
  for (CallRequest& call : gatheredCalls) {
    Stamp(call.args, now);
    MessageBatch::Append(batch, MessageCodec::Encode(ClientMessage{std::move(call)}));
  }
  for (StateRequest& state : gatheredStates) {
    Stamp(state.values, now);
    MessageBatch::Append(batch, MessageCodec::Encode(ClientMessage{std::move(state)}));
  }
  gatheredCalls.clear();
  gatheredStates.clear();
  link->Send(std::move(batch));
}

void LoadBot::Stamp(NetArgs& args, std::int64_t ns) {
  const auto stamp = static_cast<std::uint64_t>(ns);
  args.push_back(static_cast<std::int32_t>(stamp >> 32));
  args.push_back(static_cast<std::int32_t>(stamp & 0xFFFFFFFFu));
}

void LoadBot::Call(std::int32_t viewId, const char* method, Delivery delivery, bool replaceable, NetArgs args) {
  CallRequest call;
  call.viewId = viewId;
  call.delivery = delivery;
  call.replaceable = replaceable;
  call.method = outMethods.Reference(method);
  call.args = std::move(args);
  gatheredCalls.push_back(std::move(call));
}

void LoadBot::Frame(double now, bool measure) {
  measuring = measure;
  if (!Paired()) return;
  ++frame;
  const double cycle = std::fmod(now + phase, kTurnSeconds + kShotSeconds);
  const bool shooting = cycle >= kTurnSeconds;
  const bool leader = actor == 1;
  Call(kPanelView + (leader ? 0 : 1), "SetTimer_RPC", Delivery::AllBuffered, true,
       One(static_cast<float>(shooting ? 30.0 : kTurnSeconds - cycle)));
  if (shooting && !wasShooting && leader) {
    Call(actor * kViewBlock + 1, "RemoveFreeBall_RPC", Delivery::AllBuffered, true, {});
    Call(1, "SendVelocity_RPC", Delivery::AllBuffered, true, One(Vec3(3.0f, 0.0f, 1.0f)));
  }
  if (shooting && leader && frame % 3 == 0) {
    NetArgs balls;
    for (int i = 0; i < kBalls; ++i) balls.push_back(Vec3(static_cast<float>(i), 0.0f, static_cast<float>(frame)));
    gatheredStates.push_back(StateRequest{.viewId = 2, .values = std::move(balls)});
  }
  if (!shooting && wasShooting && leader) {
    for (std::int32_t player = 1; player <= 2; ++player) {
      Call(player * kViewBlock + 1, "RemoveTurn_RPC", Delivery::AllBuffered, true, {});
    }
    Call(3, "SetPlayerHasTurn_RPC", Delivery::AllBuffered, true, One(1));
    Call(actor * kViewBlock + 1, "TakeTurn_RPC", Delivery::AllBuffered, true, {});
  }
  wasShooting = shooting;
  if (frame % framesPerSend == 0) SendGathered();
}

void LoadBot::Sample(const NetArgs& values) {
  ++received;
  if (!measuring || values.size() < 2) return;
  const auto* high = std::get_if<std::int32_t>(&values[values.size() - 2]);
  const auto* low = std::get_if<std::int32_t>(&values[values.size() - 1]);
  if (!high || !low) return;
  const std::uint64_t sent =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*high)) << 32) | static_cast<std::uint32_t>(*low);
  latencies.Add(static_cast<double>(static_cast<std::uint64_t>(NowNs()) - sent) / 1e6);
}

void LoadBot::OnBatch(std::span<const std::uint8_t> batch) {
  MessageBatch::Split(batch, [this](std::span<const std::uint8_t> bytes) { OnMessage(bytes); });
}

void LoadBot::OnMessage(std::span<const std::uint8_t> bytes) {
  const std::optional<ServerMessage> message = MessageCodec::DecodeServer(bytes);
  if (!message) return;
  if (std::holds_alternative<ConnectedEvent>(*message)) {
    Send(JoinLobbyRequest{.lobby = lobby});
  } else if (std::holds_alternative<LobbyJoinedEvent>(*message)) {
    Send(JoinRandomRoomRequest{});
  } else if (const auto* failure = std::get_if<FailureEvent>(&*message)) {
    if (failure->failure == Failure::JoinRandom) Send(CreateRoomRequest{.maxPlayers = 2});
  } else if (const auto* joined = std::get_if<RoomJoinedEvent>(&*message)) {
    inRoom = true;
    actor = joined->actor;
    players = static_cast<int>(joined->players.size());
    Send(InstantiateRequest{{.viewId = actor * kViewBlock + 1, .viewCount = 1, .templateName = "Player"}});
  } else if (std::holds_alternative<PlayerEnteredEvent>(*message)) {
    ++players;
  } else if (std::holds_alternative<PlayerLeftEvent>(*message)) {
    --players;
  } else if (const auto* call = std::get_if<CallEvent>(&*message)) {
    if (inMethods.Resolve(call->method)) Sample(call->args);
  } else if (const auto* state = std::get_if<StateEvent>(&*message)) {
    Sample(state->values);
  }
}

}  // namespace loadtest

#include "loadtest/LoadBot.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/net/NetworkSettings.hpp"
#include "platform/net/protocol/MessageBatch.hpp"
#include "platform/net/protocol/MessageCodec.hpp"
#include "referee/MatchCalls.hpp"

namespace loadtest {

namespace {
using namespace platform;
constexpr double kTurnSeconds = 7.0;
constexpr double kShotSeconds = 3.0;
constexpr int kBalls = 16;
// The two player panels: scene views, so they live as long as the room.
constexpr std::int32_t kPanelView = 10;
// Marks the one message of a batch that carries the batch's send time.
constexpr std::int32_t kStampMark = 0x5354414d;
// Outside a match the game's client still pings every 2 s, so the service keeps it.
constexpr std::uint64_t kKeepAliveFrames = 120;
// A refereed bot aims for three seconds, about as long as the recorded match's bots did.
constexpr std::uint64_t kAimFrames = 180;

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

std::vector<std::uint8_t> BatchOf(const ClientMessage& message) {
  std::vector<std::uint8_t> batch;
  MessageBatch::Append(batch, MessageCodec::Encode(message));
  return batch;
}
}  // namespace

LoadBot::LoadBot(NetLoop& loop, BotPlan plan, LatencyHistogram& latencies)
    : loop(loop),
      plan(std::move(plan)),
      framesPerSend(static_cast<std::uint64_t>(std::max(1.0, std::round(60.0 / NetworkSettings{}.sendRate)))),
      latencies(latencies),
      shots(static_cast<std::uint32_t>(this->plan.phaseSeconds * 1000.0)) {}

void LoadBot::Open() { Connect(plan.url); }

void LoadBot::Connect(const std::string& url) {
  const auto opened = [this] {
    if (!plan.bare) return Send(HelloRequest{.gameVersion = "1.2", .playerName = "bot"});
    link->Send(std::vector<std::uint8_t>(plan.lobby.begin(), plan.lobby.end()));
    keySent = true;
  };
  link = std::make_unique<WsClientLink>(
      loop,
      ClientLinkEvents{
          .onOpen = opened,
          .onMessage = [this](std::span<const std::uint8_t> bytes) { plan.bare ? OnBareBatch(bytes) : OnBatch(bytes); },
          .onClose = [this](const std::string& reason) { Fail(reason); }});
  std::string error;
  if (!link->Open(url, {}, error)) Fail(error);
}

void LoadBot::Fail(const std::string& reason) {
  if (!failed) failureReason = reason.empty() ? "closed" : reason;
  failed = true;
}

void LoadBot::Send(const ClientMessage& message) { link->Send(BatchOf(message)); }

void LoadBot::SendBatch(std::vector<std::uint8_t> batch, std::size_t relayed) {
  relayedSent += relayed;
  if (phase == BotPhase::Measuring) {
    ++measuredBatches;
    measuredBytes += batch.size();
  }
  link->Send(std::move(batch));
}

void LoadBot::SendGathered() {
  if (gatheredCalls.empty() && gatheredStates.empty()) return;
  if (!gatheredCalls.empty()) {
    Stamp(gatheredCalls.front().args);
  } else {
    Stamp(gatheredStates.front().values);
  }
  std::vector<std::uint8_t> batch;
  for (CallRequest& call : gatheredCalls) MessageBatch::Append(batch, MessageCodec::Encode(std::move(call)));
  for (StateRequest& state : gatheredStates) MessageBatch::Append(batch, MessageCodec::Encode(std::move(state)));
  const std::size_t relayed = gatheredCalls.size() + gatheredStates.size();
  gatheredCalls.clear();
  gatheredStates.clear();
  SendBatch(std::move(batch), relayed);
}

void LoadBot::Stamp(NetArgs& args) {
  const auto stamp = static_cast<std::uint64_t>(NowNs());
  args.push_back(kStampMark);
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

void LoadBot::Frame(double now, BotPhase next) {
  phase = next;
  // A bare relay keeps an idle socket without pings (and would pass one on as a room key).
  if (!Paired()) return plan.bare ? void() : KeepAlive();
  if (phase == BotPhase::Quiet) return;
  ++frame;
  if (plan.refereed && shotFrame != 0 && frame >= shotFrame) Shoot();
  if (plan.model) {
    PlayRecorded();
  } else {
    PlayEveryFrame(now);
  }
}

void LoadBot::PlayRecorded() {
  const std::vector<RecordedMessage>& messages = plan.model->Seat(actor);
  const std::uint64_t start = static_cast<std::uint64_t>(plan.phaseSeconds * TrafficModel::kFramesPerSecond);
  const std::uint64_t at = (start + frame) % plan.model->Frames();
  if (frame == 1 || at == 0) {
    const auto first = std::lower_bound(messages.begin(), messages.end(), at,
                                        [](const RecordedMessage& m, std::uint64_t f) { return m.frame < f; });
    cursor = static_cast<std::size_t>(first - messages.begin());
  }
  for (; cursor < messages.size() && messages[cursor].frame == at; ++cursor) SendRecorded(messages[cursor].bytes);
}

// The recorded message again, of the same size: a keep-alive ping, or a call the service relays.
void LoadBot::SendRecorded(std::size_t bytes) {
  if (plan.refereed && bytes > TrafficModel::kKeepAliveBytes) return;
  if (bytes <= TrafficModel::kKeepAliveBytes) {
    // A stamp below 128 is one byte, as the recorded client's were.
    SendBatch(BatchOf(PingRequest{.stamp = static_cast<std::uint32_t>(frame & 0x7f)}), 0);
    return;
  }
  CallRequest call;
  call.viewId = kPanelView + actor - 1;
  call.delivery = Delivery::AllBuffered;
  call.replaceable = true;
  call.method = outMethods.Reference("Traffic_RPC");
  call.args = One(std::string());
  Stamp(call.args);
  std::vector<std::uint8_t> batch = BatchOf(call);
  // The padding's own length prefix may grow by a byte or two, so the size is settled in two passes.
  for (int pass = 0; pass < 2 && batch.size() != bytes; ++pass) {
    std::string& padding = std::get<std::string>(call.args.front());
    const auto wanted = static_cast<std::ptrdiff_t>(padding.size()) + static_cast<std::ptrdiff_t>(bytes) -
                        static_cast<std::ptrdiff_t>(batch.size());
    padding.assign(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, wanted)), 'p');
    batch = BatchOf(call);
  }
  SendBatch(std::move(batch), 1);
}

void LoadBot::PlayEveryFrame(double now) {
  const double cycle = std::fmod(now + plan.phaseSeconds, kTurnSeconds + kShotSeconds);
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

// A shot a cue plays, in a random direction at a random pace: the referee simulates it whole.
void LoadBot::Shoot() {
  shotFrame = 0;
  std::uniform_real_distribution<double> heading(-3.1, 3.1);
  std::uniform_real_distribution<double> speed(2.0, Shot::kMaxSpeed);
  CallRequest call;
  call.viewId = referee::MatchCalls::kManagerView;
  call.delivery = Delivery::Service;
  call.method = outMethods.Reference(referee::MatchCalls::kShoot);
  call.args = referee::MatchCalls::ShotArgs(Shot{.heading = heading(shots), .speed = speed(shots)});
  shotSentNs = NowNs();
  SendBatch(BatchOf(call), 0);
}

// The referee's calls: a state that gives this seat the turn sets up its shot, the echo of its
// own shot is the latency's sample.
void LoadBot::OnServiceCall(const std::string& method, const NetArgs& args) {
  if (method == referee::MatchCalls::kMatchState) {
    const std::optional<referee::StateCall> state = referee::StateCall::Decode(args);
    const bool mine = state && !state->ruling.Decided() && state->ruling.state.turn == actor;
    if (mine && shotFrame == 0) shotFrame = frame + kAimFrames;
  } else if (method == referee::MatchCalls::kShotPlayed && shotSentNs != 0) {
    if (phase == BotPhase::Measuring) latencies.Add(static_cast<double>(NowNs() - shotSentNs) / 1e6);
    shotSentNs = 0;
  }
}

void LoadBot::Sample(const NetArgs& values) {
  ++relayedReceived;
  if (phase != BotPhase::Measuring || values.size() < 3) return;
  const auto* mark = std::get_if<std::int32_t>(&values[values.size() - 3]);
  const auto* high = std::get_if<std::int32_t>(&values[values.size() - 2]);
  const auto* low = std::get_if<std::int32_t>(&values[values.size() - 1]);
  if (!mark || *mark != kStampMark || !high || !low) return;
  const std::uint64_t sent =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*high)) << 32) | static_cast<std::uint32_t>(*low);
  latencies.Add(static_cast<double>(static_cast<std::uint64_t>(NowNs()) - sent) / 1e6);
}

void LoadBot::OnBatch(std::span<const std::uint8_t> batch) {
  MessageBatch::Split(batch, [this](std::span<const std::uint8_t> bytes) { OnMessage(bytes); });
}

// From a bare relay: first the seat, then the partner's messages as it sent them.
void LoadBot::OnBareBatch(std::span<const std::uint8_t> batch) {
  if (!inRoom) {
    if (batch.size() != 1 || (batch[0] != 1 && batch[0] != 2)) return Fail("the relay sent no seat");
    inRoom = true;
    roomName = plan.lobby;
    actor = batch[0];
    players = 2;
    return;
  }
  MessageBatch::Split(batch, [this](std::span<const std::uint8_t> bytes) {
    const std::optional<ClientMessage> message = MessageCodec::DecodeClient(bytes);
    if (!message) return;
    if (const auto* call = std::get_if<CallRequest>(&*message)) Sample(call->args);
    if (const auto* state = std::get_if<StateRequest>(&*message)) Sample(state->values);
  });
}

void LoadBot::KeepAlive() {
  if (link && ++idleFrames % kKeepAliveFrames == 0) Send(PingRequest{});
}

// As the game does: no open room in the lobby, so this player opens one. Any other refusal is a
// failed join.
void LoadBot::OnJoinFailed(const FailureEvent& failure) {
  if (failure.code == kNoMatchFound) return Send(CreateRoomRequest{.maxPlayers = 2});
  ++failedJoins;
  Fail("random join refused: " + failure.message);
}

void LoadBot::OnCreateFailed(const FailureEvent& failure) {
  ++failedJoins;
  Fail("room not created: " + failure.message);
}

// After a move the new node is asked for the seat or room the ticket holds, not for the lobby.
void LoadBot::OnConnected() {
  if (ticket.empty()) {
    Send(JoinLobbyRequest{.lobby = plan.lobby});
  } else {
    Send(RedeemTicketRequest{.ticket = std::exchange(ticket, {})});
  }
}

// The seat or room was gone by the time the ticket arrived: a failed join, and the bot starts
// again from its lobby on the node it is on now, as a player would.
void LoadBot::OnTicketRefused() {
  ++failedJoins;
  Send(JoinLobbyRequest{.lobby = plan.lobby});
}

// The seat or the new room is on another node: go there, as the game's client does. The old
// link is replaced outside its own callback.
void LoadBot::OnMove(const MoveEvent& move) {
  ++moves;
  ticket = move.ticket;
  loop.Post([this, address = move.address] {
    link->Close();
    Connect(address);
  });
}

std::optional<SeatRecord> LoadBot::Seat() const {
  if (roomName.empty()) return std::nullopt;
  return SeatRecord{.room = plan.lobby + "/" + roomName,
                    .actor = actor,
                    .sent = relayedSent,
                    .received = relayedReceived,
                    .paired = Paired(),
                    .failed = failed,
                    .overfilled = overfilled};
}

void LoadBot::OnRoomJoined(const RoomJoinedEvent& joined) {
  inRoom = true;
  roomName = joined.roomName;
  actor = joined.actor;
  players = static_cast<int>(joined.players.size());
  overfilled = overfilled || players > 2;
  Send(InstantiateRequest{{.viewId = actor * kViewBlock + 1, .viewCount = 1, .templateName = "Player"}});
  if (!plan.refereed) return;
  CallRequest avatar;
  avatar.viewId = referee::MatchCalls::kManagerView;
  avatar.delivery = Delivery::Service;
  avatar.method = outMethods.Reference(referee::MatchCalls::kSetAvatar);
  avatar.args = One(actor - 1);
  Send(avatar);
}

void LoadBot::OnMessage(std::span<const std::uint8_t> bytes) {
  const std::optional<ServerMessage> message = MessageCodec::DecodeServer(bytes);
  if (!message) return;
  if (std::holds_alternative<ConnectedEvent>(*message)) {
    OnConnected();
  } else if (const auto* move = std::get_if<MoveEvent>(&*message)) {
    OnMove(*move);
  } else if (std::holds_alternative<LobbyJoinedEvent>(*message)) {
    Send(JoinRandomRoomRequest{});
  } else if (const auto* failure = std::get_if<FailureEvent>(&*message)) {
    if (failure->failure == Failure::JoinRandom) OnJoinFailed(*failure);
    if (failure->failure == Failure::CreateRoom) OnCreateFailed(*failure);
    if (failure->code == kTicketRefused) OnTicketRefused();
  } else if (const auto* joined = std::get_if<RoomJoinedEvent>(&*message)) {
    OnRoomJoined(*joined);
  } else if (std::holds_alternative<PlayerEnteredEvent>(*message)) {
    overfilled = overfilled || ++players > 2;
  } else if (std::holds_alternative<PlayerLeftEvent>(*message)) {
    --players;
  } else if (const auto* call = std::get_if<CallEvent>(&*message)) {
    const std::string* method = inMethods.Resolve(call->method);
    if (method && plan.refereed && call->sender == referee::MatchCalls::kServiceSender) {
      OnServiceCall(*method, call->args);
    } else if (method) {
      Sample(call->args);
    }
  } else if (const auto* state = std::get_if<StateEvent>(&*message)) {
    Sample(state->values);
  }
}

}  // namespace loadtest

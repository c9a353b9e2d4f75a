#pragma once
// One bot device: connects, joins its lobby and meets a partner there as the game does (a random
// join, and a room of its own when none is open), following the service to another node when
// told to and keeping the link alive meanwhile. Paired, it plays a match's traffic: the recorded
// match (TrafficModel) or every-frame traffic (a clock call every frame from both devices, the
// shooter's shot calls, 20 Hz ball states from the leader while a shot runs and the turn change,
// gathered and sent at the game client's send rate). The first relayed message of
// every batch carries the time the batch was written, so the receiving bot (in the same process)
// measures the relay latency once per batch.
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "loadtest/LatencyHistogram.hpp"
#include "loadtest/RoomLedger.hpp"
#include "loadtest/TrafficModel.hpp"
#include "platform/net/protocol/Messages.hpp"
#include "platform/net/protocol/MethodTable.hpp"
#include "platform/net/transport/WsClientLink.hpp"

namespace loadtest {

struct BotPlan {
  std::string url;
  std::string lobby;
  // Where in the match (or the every-frame turn cycle) this room starts.
  double phaseSeconds = 0.0;
  // The recorded match to replay; null for every-frame traffic.
  const TrafficModel* model = nullptr;
  // A bare relay instead of the room service: the two bots of a room meet by sending its lobby's
  // name first, the relay answers each with its seat (one byte, 1 or 2), and from then on passes
  // every message on to the other unchanged.
  bool bare = false;
  // A match room the service referees: of the recorded traffic only the keep-alives go (the rest
  // was the device referee's calls), the bot sends its avatar and, 3 s after each ruling that
  // gives it the turn, a shot intent. The latency sampled is from a shot's send to its echo.
  bool refereed = false;
};

enum class BotPhase { Playing, Measuring, Quiet };

class LoadBot {
 public:
  // `latencies` is shared by the bots of one thread.
  LoadBot(platform::NetLoop& loop, BotPlan plan, LatencyHistogram& latencies);
  void Open();
  bool Opened() const { return link != nullptr; }
  // One 60 Hz frame; nothing is sent while Quiet.
  void Frame(double now, BotPhase phase);
  bool InRoom() const { return inRoom; }
  // The partner may come now: this bot has its room, or has given a bare relay its room's key.
  bool AwaitsPartner() const { return inRoom || keySent; }
  bool Paired() const { return inRoom && players == 2; }
  bool Failed() const { return failed; }
  // Why the connection ended or was never made, for the report; empty while it is up.
  const std::string& FailureReason() const { return failureReason; }
  // Random joins or creations refused, or whose ticket was refused, and rooms seen with a third
  // player.
  std::uint64_t FailedJoins() const { return failedJoins; }
  bool Overfilled() const { return overfilled; }
  // Relayed messages this bot sent, and those it received from its partner.
  std::uint64_t RelayedSent() const { return relayedSent; }
  std::uint64_t RelayedReceived() const { return relayedReceived; }
  // WebSocket messages sent while measuring (keep-alives included): the offered rate.
  std::uint64_t MeasuredBatches() const { return measuredBatches; }
  std::uint64_t MeasuredBytes() const { return measuredBytes; }
  // How often the service sent this bot to another node.
  int Moves() const { return moves; }
  // Where this bot sat and what it sent and received there; nullopt if it never had a room.
  std::optional<SeatRecord> Seat() const;

 private:
  void Connect(const std::string& url);
  void Fail(const std::string& reason);
  void OnConnected();
  void OnMove(const platform::MoveEvent& move);
  void OnTicketRefused();
  void OnBatch(std::span<const std::uint8_t> batch);
  void OnMessage(std::span<const std::uint8_t> bytes);
  void OnJoinFailed(const platform::FailureEvent& failure);
  void OnCreateFailed(const platform::FailureEvent& failure);
  void KeepAlive();
  void OnRoomJoined(const platform::RoomJoinedEvent& joined);
  void OnBareBatch(std::span<const std::uint8_t> batch);
  void Send(const platform::ClientMessage& message);
  void SendBatch(std::vector<std::uint8_t> batch, std::size_t relayed);
  void SendGathered();
  void PlayRecorded();
  void SendRecorded(std::size_t bytes);
  void PlayEveryFrame(double now);
  void Call(std::int32_t viewId, const char* method, platform::Delivery delivery, bool replaceable,
            platform::NetArgs args);
  void Sample(const platform::NetArgs& values);
  void OnServiceCall(const std::string& method, const platform::NetArgs& args);
  void Shoot();
  static void Stamp(platform::NetArgs& args);

  platform::NetLoop& loop;
  BotPlan plan;
  std::unique_ptr<platform::WsClientLink> link;
  std::vector<platform::CallRequest> gatheredCalls;
  std::vector<platform::StateRequest> gatheredStates;
  std::uint64_t framesPerSend;
  platform::OutgoingMethods outMethods;
  platform::IncomingMethods inMethods;
  bool inRoom = false;
  bool keySent = false;
  bool failed = false;
  std::string failureReason;
  bool overfilled = false;
  BotPhase phase = BotPhase::Playing;
  int players = 0;
  std::string roomName;
  std::int32_t actor = 0;
  bool wasShooting = false;
  std::uint64_t frame = 0;
  std::size_t cursor = 0;
  std::uint64_t idleFrames = 0;
  int moves = 0;
  std::string ticket;
  std::uint64_t failedJoins = 0;
  std::uint64_t relayedSent = 0;
  std::uint64_t relayedReceived = 0;
  std::uint64_t measuredBatches = 0;
  std::uint64_t measuredBytes = 0;
  LatencyHistogram& latencies;
  std::mt19937 shots;
  // The frame a refereed shot is due at (0: none), and when the last one went.
  std::uint64_t shotFrame = 0;
  std::int64_t shotSentNs = 0;
};

}  // namespace loadtest

#pragma once
// One bot device: connects, meets its partner in a lobby of their own, and plays a match's traffic:
// a clock call every frame (both devices), the shooter's shot calls, 20 Hz ball states from the
// leader while a shot runs, and the turn change. Calls and states gather and leave together at the
// game client's send rate, as the game's own do. Every relayed message carries the time its batch
// was written, so the receiving bot (in the same process) measures the relay latency.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "loadtest/LatencyHistogram.hpp"
#include "platform/net/protocol/Messages.hpp"
#include "platform/net/protocol/MethodTable.hpp"
#include "platform/net/transport/WsClientLink.hpp"

namespace loadtest {

class LoadBot {
 public:
  // `latencies` is shared by the bots of one thread.
  LoadBot(platform::NetLoop& loop, std::string url, std::string lobby, double phaseSeconds,
          LatencyHistogram& latencies);
  void Open();
  // One 60 Hz frame.
  void Frame(double now, bool measuring);
  bool Paired() const { return inRoom && players == 2; }
  bool Failed() const { return failed; }
  std::uint64_t Received() const { return received; }

 private:
  void OnBatch(std::span<const std::uint8_t> batch);
  void OnMessage(std::span<const std::uint8_t> bytes);
  void Send(const platform::ClientMessage& message);
  void SendGathered();
  void Call(std::int32_t viewId, const char* method, platform::Delivery delivery, bool replaceable,
            platform::NetArgs args);
  void Sample(const platform::NetArgs& values);
  static void Stamp(platform::NetArgs& args, std::int64_t ns);

  platform::NetLoop& loop;
  std::string url;
  std::string lobby;
  double phase;
  std::unique_ptr<platform::WsClientLink> link;
  std::vector<platform::CallRequest> gatheredCalls;
  std::vector<platform::StateRequest> gatheredStates;
  std::uint64_t framesPerSend;
  platform::OutgoingMethods outMethods;
  platform::IncomingMethods inMethods;
  bool inRoom = false;
  bool failed = false;
  bool measuring = false;
  int players = 0;
  std::int32_t actor = 0;
  bool wasShooting = false;
  std::uint64_t frame = 0;
  std::uint64_t received = 0;
  LatencyHistogram& latencies;
};

}  // namespace loadtest

#pragma once
// The room service on a socket: the host accepts connections on one loop thread, the service
// applies the rules, and the same port answers GET /healthz and GET /metrics. Its clock is the
// steady clock unless a test gives it another; the loop's lag is read on it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "platform/net/transport/WsServerHost.hpp"
#include "server/InProcessDirectory.hpp"
#include "server/LoopLag.hpp"
#include "server/RefereePool.hpp"
#include "server/RoomService.hpp"
#include "server/ServerConfig.hpp"

namespace server {

class RoomServer final : public platform::HostHandler, public Outbox {
 public:
  // `shared`: the directory of a fleet, which outlives this server; none: a directory of its own.
  RoomServer(ServerConfig config, platform::NetLoop& loop, platform::Log& log, RoomDirectory* shared = nullptr,
             LoopClock clock = {});
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;
  ~RoomServer() override;

  bool Start(std::string& error);
  std::uint16_t Port() const { return host.Port(); }
  RoomService& Service() { return service; }
  // Starts draining; the loop stops once the last room has closed (or the drain times out).
  void BeginDrain();
  bool Finished() const { return finished; }
  // Closes every connection with a close frame, then stops the loop; a second call stops it at once.
  void Exit(const std::string& why);
  // Posts a lag marker behind what the loop has ready (the probe's timer does, every
  // lagProbeSeconds); when it runs, how long it waited is a sample of the loop's lag.
  void ProbeLag();
  // Runs the match rooms' referees at the server's clock (the referee's timer does, every
  // refereeTickSeconds).
  void RefereeTick() { service.RefereeTick(clock()); }

  void OnOpen(platform::ConnectionId id) override;
  void OnMessage(platform::ConnectionId id, std::span<const std::uint8_t> bytes) override;
  void OnClose(platform::ConnectionId id, platform::CloseReason reason) override;
  platform::HttpReply OnHttpGet(const std::string& target) override;
  void OnAcceptPaused(const std::string& why, std::chrono::milliseconds delay) override;
  void Send(platform::ConnectionId peer, const platform::SharedBytes& bytes) override;
  void Close(platform::ConnectionId peer) override;
  void Refuse(platform::ConnectionId peer, const std::string& reason) override;
  void LimitQueue(platform::ConnectionId peer, std::size_t maxQueuedBytes) override;

 private:
  void Tick();
  void RecordLag(std::chrono::steady_clock::time_point posted);
  static std::uint64_t ResidentBytes();

  ServerConfig config;
  platform::NetLoop& loop;
  platform::Log& log;
  LoopClock clock;
  InProcessDirectory ownDirectory;
  RoomDirectory& directory;
  // Plays the match rooms' shots for the service.
  RefereePool shots;
  RoomService service;
  platform::WsServerHost host;
  platform::NetTimer ticker;
  platform::NetTimer lagProbe;
  platform::NetTimer refereeTicker;
  LoopLag lag;
  std::shared_ptr<bool> liveness = std::make_shared<bool>(true);
  std::chrono::steady_clock::time_point drainStarted{};
  bool finished = false;
};

}  // namespace server

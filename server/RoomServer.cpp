#include "server/RoomServer.hpp"

#include <unistd.h>

#include <fstream>

#include "platform/net/protocol/MessageBatch.hpp"

namespace server {

namespace {
std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }
}  // namespace

RoomServer::RoomServer(ServerConfig serverConfig, platform::NetLoop& loop, platform::Log& log)
    : config(std::move(serverConfig)),
      loop(loop),
      log(log),
      service(config.limits, *this, log),
      host(loop, config.host, *this),
      ticker(loop) {}

RoomServer::~RoomServer() = default;

bool RoomServer::Start(std::string& error) {
  if (!host.Listen(error)) return false;
  log.Info("room service listening on " + config.host.address + ":" + std::to_string(host.Port()) +
           (config.host.certificateFile.empty() ? "" : " (TLS)"));
  if (config.tickSeconds > 0.0) {
    ticker.Every(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(config.tickSeconds)),
        [this] { Tick(); });
  }
  return true;
}

void RoomServer::BeginDrain() {
  if (service.Draining()) return;
  drainStarted = Now();
  service.BeginDrain();
  Tick();
}

void RoomServer::Tick() {
  const auto now = Now();
  service.Tick(now);
  if (!service.Draining() || finished) return;
  const bool overdue = now - drainStarted > std::chrono::duration<double>(config.drainTimeoutSeconds);
  if (service.Drained() || overdue) {
    log.Info(overdue ? "drain timed out; stopping" : "drained: every room has closed; stopping");
    finished = true;
    loop.Stop();
  }
}

void RoomServer::OnOpen(platform::ConnectionId id) { service.OnOpen(id, Now()); }

void RoomServer::OnMessage(platform::ConnectionId id, std::span<const std::uint8_t> bytes) {
  const auto now = Now();
  const bool framed = platform::MessageBatch::Split(
      bytes, [&](std::span<const std::uint8_t> message) { service.OnMessage(id, message, now); });
  if (!framed) service.CountDropped();
}

void RoomServer::OnClose(platform::ConnectionId id, platform::CloseReason reason) {
  if (reason == platform::CloseReason::Oversize) {
    service.CountDropped();
    log.Warning("peer " + std::to_string(id) + " sent a message over the size cap; disconnected");
  }
  service.OnClose(id);
  if (service.Drained()) Tick();
}

platform::HttpReply RoomServer::OnHttpGet(const std::string& target) {
  if (target == "/healthz") {
    if (service.Draining()) return {.status = 503, .body = "draining\n"};
    return {.status = 200, .body = "ok\n"};
  }
  if (target == "/metrics") {
    ServiceMetrics metrics = service.Metrics();
    metrics.residentBytes = ResidentBytes();
    return {.status = 200, .contentType = "text/plain; version=0.0.4", .body = metrics.PrometheusText()};
  }
  return {};
}

void RoomServer::Send(platform::ConnectionId peer, const platform::SharedBytes& bytes) { host.Send(peer, bytes); }

void RoomServer::Close(platform::ConnectionId peer) { host.Close(peer); }

std::uint64_t RoomServer::ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0;
  std::uint64_t resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace server

/*
 * Ties the network host, the room service and the timers together on one event loop. Host events
 * arrive here, are stamped with the clock and go to the service; what the service wants sent or
 * closed comes back through Send, Close, Refuse and LimitQueue to the host. Lag probes decide
 * whether the service counts as overloaded, which the health check reports. Shutting down runs
 * from BeginDrain through Tick to Exit, and the loop stops once the host has finished its
 * goodbyes.
 */
#include "server/RoomServer.hpp"

#include <unistd.h>

#include <fstream>

#include "platform/net/protocol/MessageBatch.hpp"

namespace server {

namespace {
std::chrono::nanoseconds Period(double seconds) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
}
// Close reasons travel in a control frame, which holds 123 bytes of text.
constexpr std::size_t kCloseReasonBytes = 123;
}  // namespace

// A shared directory is used by reference and must outlive this server; with none given, the
// server's own is used.
RoomServer::RoomServer(ServerConfig serverConfig, platform::NetLoop& loop, platform::Log& log, RoomDirectory* shared,
                       LoopClock loopClock)
    : config(std::move(serverConfig)),
      loop(loop),
      log(log),
      clock(loopClock ? std::move(loopClock) : LoopClock(&std::chrono::steady_clock::now)),
      directory(shared ? *shared : ownDirectory),
      shots(loop, config.refereeThreads),
      service(config.limits, *this, directory, log, &shots),
      host(loop, config.host, *this),
      ticker(loop),
      lagProbe(loop),
      refereeTicker(loop) {}

RoomServer::~RoomServer() = default;

bool RoomServer::Start(std::string& error) {
  // Opened before listening, so a bad file fails the start before any port is taken.
  if (!config.outcomeFile.empty() && !service.Settlement().RecordIn(config.outcomeFile)) {
    error = "the outcome file " + config.outcomeFile + " cannot be used";
    return false;
  }
  if (!host.Listen(error)) return false;
  log.Info("room service listening on " + config.host.address + ":" + std::to_string(host.Port()) +
           (config.host.certificateFile.empty() ? "" : " (TLS)"));
  // A period of zero or less leaves that timer off; the same holds for the two below.
  if (config.tickSeconds > 0.0) ticker.Every(Period(config.tickSeconds), [this] { Tick(); });
  if (config.lagProbeSeconds > 0.0) lagProbe.Every(Period(config.lagProbeSeconds), [this] { ProbeLag(); });
  if (config.refereeTickSeconds > 0.0)
    refereeTicker.Every(Period(config.refereeTickSeconds), [this] { RefereeTick(); });
  return true;
}

// The marker waits behind the work already queued, so the delay until it runs is the loop's lag.
void RoomServer::ProbeLag() {
  // A marker still queued when this server is gone finds nothing to record to.
  loop.Post([this, alive = std::weak_ptr<bool>(liveness), posted = clock()] {
    if (alive.lock()) RecordLag(posted);
  });
}

void RoomServer::RecordLag(std::chrono::steady_clock::time_point posted) {
  const auto now = clock();
  lag.Add(now, now - posted);
  // Set on each probe, so the flag also clears once the lag falls. A p99 of 0.08 s is 80 ms, which
  // is overloaded under a limit of 50.
  service.SetOverloaded(lag.Quantiles(now).p99Seconds * 1000.0 > config.maxLoopLagMs);
}

void RoomServer::BeginDrain() {
  // A repeated call must not move drainStarted, which would push the timeout back.
  if (service.Draining()) return;
  drainStarted = clock();
  service.BeginDrain();
  // Run at once, so a service with nothing left to drain need not wait for the ticker.
  Tick();
}

void RoomServer::Tick() {
  const auto now = clock();
  service.Tick(now);
  // Without the finished check, a later tick would reach Exit again and stop the loop before the
  // clients' connections had closed.
  if (!service.Draining() || finished) return;
  const bool overdue = now - drainStarted > std::chrono::duration<double>(config.drainTimeoutSeconds);
  if (service.Drained() || overdue) Exit(overdue ? "drain timed out" : "drained: every room has closed");
}

void RoomServer::Exit(const std::string& why) {
  if (finished) return loop.Stop();
  log.Info(why + "; closing " + std::to_string(host.ConnectionCount()) + " connections and stopping");
  // Set before GoAway, because the closes it brings about come back through OnClose and Tick.
  finished = true;
  // Every client is told the service is going away; the loop ends once they have all closed.
  host.GoAway([this] { loop.Stop(); });
}

void RoomServer::OnOpen(platform::ConnectionId id) { service.OnOpen(id, clock()); }

void RoomServer::OnMessage(platform::ConnectionId id, std::span<const std::uint8_t> bytes) {
  const auto now = clock();
  // One frame can carry several messages, and they share one time. A frame that cannot be split
  // adds one to the dropped count.
  const bool framed = platform::MessageBatch::Split(
      bytes, [&](std::span<const std::uint8_t> message) { service.OnMessage(id, message, now); });
  if (!framed) service.CountDropped();
}

void RoomServer::OnClose(platform::ConnectionId id, platform::CloseReason reason) {
  const std::string peer = "peer " + std::to_string(id);
  switch (reason) {
    case platform::CloseReason::Ended:
      break;
    case platform::CloseReason::Oversize:
      // The message never reached the service, so it counts as dropped as well as cut off.
      service.CountDropped();
      service.CountCutOff();
      log.Warning(peer + " sent a message over the size cap; cut off");
      break;
    case platform::CloseReason::SlowReader:
      service.CountCutOff();
      log.Warning(peer + " fell too far behind reading; cut off");
      break;
    case platform::CloseReason::TextFrame:
      service.CountCutOff();
      log.Warning(peer + " sent a text frame; cut off");
      break;
  }
  service.OnClose(id);
  // The last player to leave can end a drain here, without waiting for the next tick.
  if (service.Drained()) Tick();
}

platform::HttpReply RoomServer::OnHttpGet(const std::string& target) {
  // Ready: serving and, for a node of a fleet, reaching the shared directory.
  if (target == "/healthz") {
    // The first failing check gives the answer, so a node that is both draining and overloaded
    // says "draining".
    if (service.Draining()) return {.status = 503, .body = "draining\n"};
    if (!directory.Reachable()) return {.status = 503, .body = "directory unreachable\n"};
    if (service.Overloaded()) return {.status = 503, .body = "overloaded\n"};
    return {.status = 200, .body = "ok\n"};
  }
  // Alive: running rooms go on without the directory, so this says only that the loop answers.
  if (target == "/livez") return {.status = 200, .body = "ok\n"};
  if (target == "/metrics") {
    // The service fills in its own figures; memory, loop lag and queued output are known only here
    // and are added before the text is made.
    ServiceMetrics metrics = service.Metrics();
    metrics.residentBytes = ResidentBytes();
    metrics.loopLag = lag.Quantiles(clock());
    metrics.outbox = host.Queued();
    return {.status = 200, .contentType = "text/plain; version=0.0.4", .body = metrics.PrometheusText()};
  }
  return {};
}

void RoomServer::OnAcceptPaused(const std::string& why, std::chrono::milliseconds delay) {
  log.Warning("cannot accept a connection (" + why + "); trying again in " + std::to_string(delay.count()) + " ms");
}

void RoomServer::Send(platform::ConnectionId peer, const platform::SharedBytes& bytes) { host.Send(peer, bytes); }

void RoomServer::Close(platform::ConnectionId peer) { host.Close(peer); }

void RoomServer::Refuse(platform::ConnectionId peer, const std::string& reason) {
  // A reason of 200 bytes is cut to its first 123; a shorter one goes whole.
  host.Refuse(peer, reason.substr(0, kCloseReasonBytes));
}

void RoomServer::LimitQueue(platform::ConnectionId peer, std::size_t maxQueuedBytes) {
  host.LimitQueue(peer, maxQueuedBytes);
}

std::uint64_t RoomServer::ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0;
  std::uint64_t resident = 0;
  // The second number in statm is the resident size in pages, so 5000 pages of 4096 bytes give
  // 20480000. If the file cannot be read, the answer is 0.
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace server

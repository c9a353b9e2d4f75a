#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/protocol/MessageCodec.hpp"
#include "server/RoomServer.hpp"

namespace {

// A plain HTTP GET against a service polled on this thread; reads until the service closes.
std::string Get(server::RoomServer& roomServer, platform::NetLoop& loop, const std::string& target) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(roomServer.Port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A blocking connect can finish before the loop is polled, because the kernel completes the
  // handshake for a listening socket.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return "no connection";
  const std::string request = "GET " + target + " HTTP/1.1\r\nHost: localhost\r\n\r\n";
  if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) return "no request";
  // Reads must not block from here on: a waiting read would stop the very thread that has to poll
  // the server into answering.
  fcntl(fd, F_SETFL, O_NONBLOCK);
  std::string reply;
  char buffer[4096];
  // The bound keeps a server that never closes the connection from hanging the test; whatever has
  // arrived by then is returned.
  for (int i = 0; i < 100000; ++i) {
    loop.Poll();
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // Zero means the server closed its end, which marks the reply complete. A negative result,
    // such as no data yet, falls through to another poll.
    if (n == 0) break;
    if (n > 0) reply.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return reply;
}

TEST(HttpEndpoints, HealthAndMetricsOnTheServicePort) {
  platform::NetLoop loop;
  platform::Log log;
  log.SetEcho(false);
  server::ServerConfig config;
  config.host = {.address = "127.0.0.1", .port = 0};
  config.tickSeconds = 0;
  config.lagProbeSeconds = 0.0;
  server::RoomServer roomServer(config, loop, log);
  std::string error;
  ASSERT_TRUE(roomServer.Start(error)) << error;

  EXPECT_EQ(Get(roomServer, loop, "/healthz").rfind("HTTP/1.1 200", 0), 0u);
  const std::string metrics = Get(roomServer, loop, "/metrics");
  for (const char* name :
       {"breakshot_rooms 0", "breakshot_players 0", "breakshot_messages_per_second",
        "breakshot_dropped_messages_total 0", "# TYPE breakshot_rooms gauge", "breakshot_outbox_messages 0",
        "breakshot_outbox_bytes 0", "breakshot_overloaded 0", "breakshot_loop_lag_p99_seconds 0"}) {
    EXPECT_NE(metrics.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(Get(roomServer, loop, "/other").rfind("HTTP/1.1 404", 0), 0u);
  // The service alone: with no room open, the server itself would finish draining and close.
  roomServer.Service().BeginDrain();
  EXPECT_EQ(Get(roomServer, loop, "/healthz").rfind("HTTP/1.1 503", 0), 0u);
}

// The loop's clock is virtual: a handler that "runs" N ms advances it by N, so what the probe's
// marker waited behind it is exactly N, whatever this machine's timing.
class StalledLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    log.SetEcho(false);
    config.host = {.address = "127.0.0.1", .port = 0};
    config.tickSeconds = 0;
    config.lagProbeSeconds = 0;
    std::string error;
    ASSERT_TRUE(roomServer.Start(error)) << error;
  }
  // One probe, its marker queued behind a handler that holds the loop `stall` long.
  void Probe(std::chrono::milliseconds stall) {
    loop.Post([this, stall] { now += stall; });
    roomServer.ProbeLag();
    while (loop.Poll() > 0) {
    }
    now += std::chrono::milliseconds(20);
  }
  double Figure(const std::string& name) {
    const std::string metrics = Get(roomServer, loop, "/metrics");
    const std::size_t at = metrics.find("\n" + name + " ");
    return at == std::string::npos ? -1.0 : std::stod(metrics.substr(at + name.size() + 2));
  }
  bool Ready() { return Get(roomServer, loop, "/healthz").rfind("HTTP/1.1 200", 0) == 0; }
  // A player asks the service for a room of its own (the server's replies go to no socket).
  void AskForARoom(platform::ConnectionId peer) {
    server::RoomService& service = roomServer.Service();
    service.OnOpen(peer, now);
    for (const platform::ClientMessage& message :
         {platform::ClientMessage{platform::HelloRequest{"1.2", "p"}},
          platform::ClientMessage{platform::CreateRoomRequest{.roomName = std::to_string(peer), .maxPlayers = 2}}}) {
      service.OnMessage(peer, platform::MessageCodec::Encode(message), now);
    }
  }

  platform::NetLoop loop;
  platform::Log log;
  server::ServerConfig config;
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  server::RoomServer roomServer{config, loop, log, nullptr, [this] { return now; }};
};

TEST_F(StalledLoop, PastItsLagLimitTheServiceIsNotReadyAndTakesNoRoomsThenRecovers) {
  for (int i = 0; i < 99; ++i) Probe(std::chrono::milliseconds(2));
  Probe(std::chrono::milliseconds(80));
  EXPECT_DOUBLE_EQ(Figure("breakshot_loop_lag_p50_seconds"), 0.002);
  EXPECT_DOUBLE_EQ(Figure("breakshot_loop_lag_p99_seconds"), 0.002) << "one stall in a hundred is no overload";
  EXPECT_TRUE(Ready());

  Probe(std::chrono::milliseconds(80));
  EXPECT_DOUBLE_EQ(Figure("breakshot_loop_lag_p99_seconds"), 0.080);
  EXPECT_FALSE(Ready());
  EXPECT_NE(Get(roomServer, loop, "/healthz").find("overloaded"), std::string::npos);
  EXPECT_FALSE(roomServer.Service().TakesRooms());
  EXPECT_EQ(Figure("breakshot_overloaded"), 1.0);
  AskForARoom(1);
  EXPECT_EQ(Figure("breakshot_busy_refusals_total"), 1.0);
  EXPECT_EQ(Figure("breakshot_rooms"), 0.0);
  EXPECT_EQ(Get(roomServer, loop, "/livez").rfind("HTTP/1.1 200", 0), 0u) << "alive all the same";

  // The stalls age out of the window; the service is ready again.
  now += server::LoopLag::kWindow;
  Probe(std::chrono::milliseconds(1));
  EXPECT_DOUBLE_EQ(Figure("breakshot_loop_lag_p99_seconds"), 0.001);
  EXPECT_TRUE(Ready());
  EXPECT_TRUE(roomServer.Service().TakesRooms());
  AskForARoom(2);
  EXPECT_EQ(Figure("breakshot_rooms"), 1.0);
}

}  // namespace

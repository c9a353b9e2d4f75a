/*
 * Runs a room server on a loopback port and checks the status lines and metrics text it returns
 * over HTTP. Client and server share one thread, so the client has to drive the server's loop
 * itself while it waits for a reply. The health check is made before and after draining begins,
 * since draining turns its answer from 200 to 503.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
  // Port 0 lets the system pick a free port, which Get then learns from Port().
  config.host = {.address = "127.0.0.1", .port = 0};
  config.tickSeconds = 0;
  server::RoomServer roomServer(config, loop, log);
  std::string error;
  ASSERT_TRUE(roomServer.Start(error)) << error;

  // Searching backwards from position 0 can match only at the very start, so this tests a prefix:
  // 0 on a match, npos otherwise.
  EXPECT_EQ(Get(roomServer, loop, "/healthz").rfind("HTTP/1.1 200", 0), 0u);
  const std::string metrics = Get(roomServer, loop, "/metrics");
  for (const char* name : {"breakshot_rooms 0", "breakshot_players 0", "breakshot_messages_per_second",
                           "breakshot_dropped_messages_total 0", "# TYPE breakshot_rooms gauge"}) {
    EXPECT_NE(metrics.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(Get(roomServer, loop, "/other").rfind("HTTP/1.1 404", 0), 0u);
  // The service alone: with no room open, the server itself would finish draining and close.
  roomServer.Service().BeginDrain();
  EXPECT_EQ(Get(roomServer, loop, "/healthz").rfind("HTTP/1.1 503", 0), 0u);
}

}  // namespace

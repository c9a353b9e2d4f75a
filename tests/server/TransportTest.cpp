/*
 * Drives a RoomServer over real loopback sockets and checks the bytes it answers with. Server and
 * client share one thread, so the service moves only while the loop is polled, and the client's
 * waiting reads do that polling. A test connects, upgrades, sends a frame and then reads the close
 * code; the reason text can be read only after that, from the same buffer.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/net/protocol/MessageBatch.hpp"
#include "platform/net/protocol/MessageCodec.hpp"
#include "server/RoomServer.hpp"

namespace {

// A bare WebSocket client on a non-blocking socket, so the test can poll the service between reads.
class RawClient {
 public:
  explicit RawClient(std::uint16_t port) : fd(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The connect is made while the socket still blocks. The kernel completes it from the listen
    // backlog without the service being polled; on a non-blocking socket it could return before
    // finishing and count as a failure.
    connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    fcntl(fd, F_SETFL, O_NONBLOCK);
  }
  // The object owns its descriptor, and a copy would close it a second time.
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  ~RawClient() { close(fd); }

  void Write(const std::string& bytes) const {
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Removes the response header from the buffer but keeps what follows it, so a frame that arrived
  // in the same read stands at the start, where CloseCode looks.
  bool Upgrade(platform::NetLoop& loop) {
    Write(
        "GET / HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    if (!ReadUntil(loop, [](const std::string& got) { return got.find("\r\n\r\n") != std::string::npos; })) {
      return false;
    }
    const bool switched = received.rfind("HTTP/1.1 101", 0) == 0;
    received.erase(0, received.find("\r\n\r\n") + 4);
    return switched;
  }
  // A client frame of one piece, masked as clients must.
  void SendFrame(std::uint8_t opcode, const std::string& payload) const {
    // The first byte is the final-fragment bit with the opcode, the second the mask bit with the
    // length. A text "hello" starts with 0x81 0x85. The length has only seven bits, and 126 and
    // 127 announce longer forms, so the payload must stay within 125 bytes.
    std::string frame{static_cast<char>(0x80 | opcode), static_cast<char>(0x80 | payload.size())};
    const std::string mask = "\x01\x02\x03\x04";
    frame += mask;
    for (std::size_t i = 0; i < payload.size(); ++i) frame += static_cast<char>(payload[i] ^ mask[i % 4]);
    Write(frame);
  }
  // The status code of the close frame the service sent, or 0 if none came.
  int CloseCode(platform::NetLoop& loop) {
    // 0x88 is a final frame with the close opcode. Four bytes cover the two header bytes and the
    // status code, and the close frame must be the first thing left in the buffer.
    const auto hasClose = [](const std::string& got) {
      return got.size() >= 4 && static_cast<std::uint8_t>(got[0]) == 0x88;
    };
    if (!ReadUntil(loop, hasClose)) return 0;
    // The code is sent high byte first: 0x03 0xEB gives 3 * 256 + 235 = 1003.
    return static_cast<std::uint8_t>(received[2]) << 8 | static_cast<std::uint8_t>(received[3]);
  }
  // The reason text of that close frame (a short frame: its length is in the second byte).
  std::string CloseText() const {
    // The length counts the two bytes of the status code, so the text starts at offset 4 and is
    // two shorter.
    const std::size_t length = static_cast<std::uint8_t>(received[1]) & 0x7f;
    return length < 2 ? std::string() : received.substr(4, length - 2);
  }
  // Tests the condition before each poll, so bytes already received can satisfy it at once. The
  // round limit ends the wait when nothing comes: 20000 empty reads of at least 100 microseconds
  // each take two seconds or more.
  template <class Done>
  bool ReadUntil(platform::NetLoop& loop, Done done) {
    char buffer[4096];
    for (int i = 0; i < 20000 && !done(received); ++i) {
      loop.Poll();
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
      if (n <= 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return done(received);
  }

  int fd;
  bool connected = false;
  std::string received;
};

class TransportTest : public ::testing::Test {
 protected:
  static server::ServerConfig LoopbackConfig() {
    server::ServerConfig config;
    // Port 0 lets the system pick a free port, which the tests then ask for through Port().
    config.host = {.address = "127.0.0.1", .port = 0};
    config.tickSeconds = 0;
    config.lagProbeSeconds = 0.0;
    return config;
  }
  void SetUp() override {
    log.SetEcho(false);
    std::string error;
    ASSERT_TRUE(roomServer.Start(error)) << error;
  }

  // The loop and the log are passed to the server's constructor, so they must be declared before
  // it.
  platform::NetLoop loop;
  platform::Log log;
  server::RoomServer roomServer{LoopbackConfig(), loop, log};
};

TEST_F(TransportTest, ATextFrameIsClosedWithUnsupportedDataAndCounted) {
  RawClient client(roomServer.Port());
  ASSERT_TRUE(client.Upgrade(loop));
  client.SendFrame(0x1, "hello");
  EXPECT_EQ(client.CloseCode(loop), 1003);
  EXPECT_EQ(roomServer.Service().Metrics().cutOffsTotal, 1u);
  EXPECT_EQ(roomServer.Service().Metrics().connections, 0u);
}

TEST_F(TransportTest, AnUnusableHelloIsClosedAsAPolicyViolationWithTheReason) {
  RawClient client(roomServer.Port());
  ASSERT_TRUE(client.Upgrade(loop));
  std::vector<std::uint8_t> batch;
  // 65 characters is one over the limit named in the expected reason.
  platform::MessageBatch::Append(
      batch,
      platform::MessageCodec::Encode(platform::ClientMessage{platform::HelloRequest{"1.2", std::string(65, 'n')}}));
  client.SendFrame(0x2, std::string(batch.begin(), batch.end()));
  EXPECT_EQ(client.CloseCode(loop), 1008);
  EXPECT_EQ(client.CloseText(), "the name is over 64 bytes or holds control characters");
}

TEST_F(TransportTest, ACloseWhoseReasonIsNotUtf8IsAnsweredWithInvalidData) {
  // The byte 0xFF cannot occur in UTF-8, while "bye" is valid and gets its own code 1000 back.
  for (const auto& [reason, answer] : std::vector<std::pair<std::string, int>>{{"\xff\xfe", 1007}, {"bye", 1000}}) {
    RawClient client(roomServer.Port());
    ASSERT_TRUE(client.Upgrade(loop));
    // 0x03 0xE8 is status 1000, put before the reason as in any close payload.
    client.SendFrame(0x8, std::string("\x03\xe8", 2) + reason);
    EXPECT_EQ(client.CloseCode(loop), answer) << reason;
  }
}

TEST_F(TransportTest, ExitingSendsEveryClientACloseFrame) {
  RawClient first(roomServer.Port());
  RawClient second(roomServer.Port());
  ASSERT_TRUE(first.Upgrade(loop) && second.Upgrade(loop));
  roomServer.Exit("the test is over");
  EXPECT_EQ(first.CloseCode(loop), 1001);
  EXPECT_EQ(second.CloseCode(loop), 1001);
}

// Out of descriptors, a ready backlog makes every accept fail at once: the host must wait, not spin.
TEST_F(TransportTest, AcceptBacksOffWhenOutOfDescriptorsAndResumes) {
  {
    // A first player comes and goes while descriptors are plenty (the sanitizers' own checks need
    // a few the first time a handler is called).
    RawClient first(roomServer.Port());
    ASSERT_TRUE(first.Upgrade(loop));
  }
  // The service must notice that the first player left and let go of that connection before free
  // descriptors are measured; one released later would give accept room to succeed.
  for (int i = 0; i < 20000 && roomServer.Service().Metrics().connections > 0; ++i) loop.Poll();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // dup returns the lowest free number, and closing it leaves that number for the next socket. If
  // it is 12, the client gets 12.
  const int lowestFree = dup(0);
  ASSERT_GE(lowestFree, 0);
  close(lowestFree);
  // The client's own socket is made first; after it, not one descriptor is left for the service.
  RawClient client(roomServer.Port());
  ASSERT_TRUE(client.connected);
  rlimit tight = saved;
  // The limit is one above the highest number allowed: with 12 taken by the client, a limit of 13
  // leaves 0 to 12, all in use.
  tight.rlim_cur = static_cast<rlim_t>(lowestFree + 1);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  // A failure logged on each poll would leave far more than the three lines allowed below.
  for (int i = 0; i < 2000; ++i) loop.Poll();
  const auto pauses = std::count_if(log.Recent().begin(), log.Recent().end(), [](const platform::LogLine& line) {
    return line.text.find("cannot accept") != std::string::npos;
  });
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_GE(pauses, 1);
  EXPECT_LE(pauses, 3) << "the accept loop spun";

  // The same connection has been waiting in the backlog, so an answer shows that it was accepted
  // late and not dropped.
  client.Write("GET /healthz HTTP/1.1\r\nHost: localhost\r\n\r\n");
  EXPECT_TRUE(client.ReadUntil(loop, [](const std::string& got) { return got.find("ok\n") != std::string::npos; }))
      << "the service accepts again once descriptors are free";
}

}  // namespace

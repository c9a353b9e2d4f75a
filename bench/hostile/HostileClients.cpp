// breakshot-hostile-clients PORT COUNT idle|names
// Opens COUNT WebSocket connections to a running breakshot-server on 127.0.0.1:PORT and reads
// nothing back. "idle" connections only say hello; "names" ones then declare 512 method names of
// 1 KB each outside any room, which is how a client once grew the service by half a megabyte.
// Prints the service's resident memory (from /metrics) before and after, and the growth per
// connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/protocol/MessageBatch.hpp"
#include "platform/net/protocol/MessageCodec.hpp"
#include "platform/net/protocol/MethodTable.hpp"

namespace {

// Returns a connected, blocking loopback socket that the caller must close, or -1 when the
// connection fails.
int Connect(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Makes a single write call and succeeds only if the kernel took the whole buffer; a short write
// counts as a failure and is not resumed.
bool WriteAll(int fd, const std::string& bytes) {
  return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// Reads a byte at a time so that nothing after the blank line is consumed. If the peer closes
// first, the text read so far is returned without its terminator.
std::string ReadHeader(int fd) {
  std::string got;
  char c = 0;
  while (got.find("\r\n\r\n") == std::string::npos && read(fd, &c, 1) == 1) got += c;
  return got;
}

// One masked binary frame, as a client must send it.
std::string Frame(const std::vector<std::uint8_t>& payload) {
  // 0x82 is the final-fragment bit together with opcode 2, binary.
  std::string frame{static_cast<char>(0x82)};
  // The second byte's high bit says the payload is masked, and its low seven bits hold lengths up
  // to 125. The value 126 announces a 16-bit big-endian length instead: 1100 bytes become 0x04,
  // 0x4C. The 64-bit form is not built, so a payload must stay below 65536 bytes.
  if (payload.size() < 126) {
    frame += static_cast<char>(0x80 | payload.size());
  } else {
    frame += static_cast<char>(0x80 | 126);
    frame += static_cast<char>(payload.size() >> 8);
    frame += static_cast<char>(payload.size() & 0xFF);
  }
  const char mask[4] = {0x11, 0x22, 0x33, 0x44};
  frame.append(mask, 4);
  for (std::size_t i = 0; i < payload.size(); ++i) frame += static_cast<char>(payload[i] ^ mask[i % 4]);
  return frame;
}

std::string Batch(const platform::ClientMessage& message) {
  const std::vector<std::uint8_t> encoded = platform::MessageCodec::Encode(message);
  std::vector<std::uint8_t> batch;
  platform::MessageBatch::Append(batch, encoded);
  return Frame(batch);
}

bool Greet(int fd, int index) {
  if (!WriteAll(fd,
                "GET / HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")) {
    return false;
  }
  if (ReadHeader(fd).rfind("HTTP/1.1 101", 0) != 0) return false;
  return WriteAll(fd, Batch(platform::HelloRequest{"1.2", "hostile" + std::to_string(index)}));
}

void DeclareNames(int fd) {
  // The table is local to this call, so no connection shares its names with another.
  platform::OutgoingMethods methods;
  for (int i = 0; i < 512; ++i) {
    // The number in front keeps the names distinct at equal length: 7 gives "7_" followed by 1022
    // N's.
    std::string name = std::to_string(i) + "_";
    name.resize(1024, 'N');
    platform::CallRequest call;
    call.viewId = 1;
    call.method = methods.Reference(name);
    WriteAll(fd, Batch(call));
  }
}

// Gives -1 if the service can't be reached or the metric is not in the reply. The read loop ends
// when the service closes the connection or a read fails.
double ResidentMegabytes(std::uint16_t port) {
  const int fd = Connect(port);
  if (fd < 0) return -1;
  WriteAll(fd, "GET /metrics HTTP/1.1\r\nHost: localhost\r\n\r\n");
  std::string reply;
  char buffer[4096];
  for (ssize_t n = 0; (n = read(fd, buffer, sizeof buffer)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  // The leading newline ties the match to the start of a line and the trailing space to the whole
  // name, so a comment line about the metric is passed over.
  const std::string key = "\nbreakshot_resident_bytes ";
  const std::size_t at = reply.find(key);
  return at == std::string::npos ? -1 : std::strtod(reply.c_str() + at + key.size(), nullptr) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: breakshot-hostile-clients PORT COUNT idle|names\n", stderr);
    return 2;
  }
  const auto port = static_cast<std::uint16_t>(std::atoi(argv[1]));
  const int count = std::atoi(argv[2]);
  const bool names = std::string(argv[3]) == "names";
  const double before = ResidentMegabytes(port);
  // The sockets stay open until the second reading, since closing them earlier would let the
  // service release the memory being measured.
  std::vector<int> sockets;
  for (int i = 0; i < count; ++i) {
    const int fd = Connect(port);
    if (fd < 0 || !Greet(fd, i)) {
      std::fprintf(stderr, "connection %d failed\n", i);
      return 1;
    }
    if (names) DeclareNames(fd);
    sockets.push_back(fd);
  }
  // Gives the service time to take in what was just written before its memory is read again.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double after = ResidentMegabytes(port);
  // Megabytes become kilobytes before the division: 50 MB of growth over 100 connections is 512 KB
  // each.
  std::printf("connections=%d mode=%s rss_before_mb=%.1f rss_after_mb=%.1f growth_kb_per_connection=%.1f\n", count,
              argv[3], before, after, (after - before) * 1024.0 / count);
  for (int fd : sockets) close(fd);
  return 0;
}

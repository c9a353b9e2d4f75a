#pragma once
// The listening side of the room service: accepts WebSocket connections (plain or TLS) and answers
// plain HTTP GETs on the same port. Every event is called on the loop's thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/net/transport/NetLoop.hpp"

namespace platform {

using ConnectionId = std::uint64_t;
using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

enum class CloseReason { Ended, Oversize, SlowReader, TextFrame };

// What waits to be written to peers: messages and their bytes.
struct OutboxDepth {
  std::size_t messages = 0;
  std::size_t bytes = 0;
};

struct HttpReply {
  int status = 404;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body = "not found\n";
};

class HostHandler {
 public:
  virtual ~HostHandler() = default;
  virtual void OnOpen(ConnectionId id) = 0;
  virtual void OnMessage(ConnectionId id, std::span<const std::uint8_t> bytes) = 0;
  // Once per opened connection, whoever closed it.
  virtual void OnClose(ConnectionId id, CloseReason reason) = 0;
  virtual HttpReply OnHttpGet(const std::string& target) = 0;
  // Accepting failed (out of descriptors, say): the host waits `delay` before it tries again
  // rather than spin on a backlog it cannot take.
  virtual void OnAcceptPaused(const std::string& /*why*/, std::chrono::milliseconds /*delay*/) {}
};

struct HostSettings {
  std::string address = "127.0.0.1";
  // 0: any free port (see Port()).
  std::uint16_t port = 0;
  // Both set: the port speaks TLS (wss:// and https://).
  std::string certificateFile;
  std::string privateKeyFile;
  std::size_t maxMessageBytes = 4096;
  // A reader that falls this far behind is cut off rather than buffered without end.
  std::size_t maxQueuedBytes = 1 << 20;
};

class WsServerHost {
 public:
  struct Core;

  WsServerHost(NetLoop& loop, HostSettings settings, HostHandler& handler);
  WsServerHost(const WsServerHost&) = delete;
  WsServerHost& operator=(const WsServerHost&) = delete;
  ~WsServerHost();

  bool Listen(std::string& error);
  std::uint16_t Port() const;
  void Send(ConnectionId id, const SharedBytes& bytes);
  // Cuts the connection at once; OnClose follows from the loop.
  void Close(ConnectionId id);
  // Closes with a policy close frame (1008) and `reason` (at most 123 bytes); OnClose follows.
  void Refuse(ConnectionId id, const std::string& reason);
  // How many unsent bytes this connection may queue before it is cut off as a slow reader.
  void LimitQueue(ConnectionId id, std::size_t maxQueuedBytes);
  // Summed over every connection.
  OutboxDepth Queued() const;
  // Stops accepting and sends every connection a close frame ("going away"); `done` runs once they
  // have all closed, or after a short grace for peers that never answer.
  void GoAway(std::function<void()> done);
  std::size_t ConnectionCount() const;

 private:
  std::shared_ptr<Core> core;
};

}  // namespace platform

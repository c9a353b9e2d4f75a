#pragma once
// One WebSocket connection to the room service (ws:// or wss://), driven by a NetLoop. Events are
// called from the loop's Poll/Run, never after Close or destruction.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/net/transport/NetLoop.hpp"

namespace platform {

struct ClientLinkEvents {
  std::function<void()> onOpen;
  std::function<void(std::span<const std::uint8_t>)> onMessage;
  // The connection could not be made or has ended; `reason` is for the log.
  std::function<void(const std::string& reason)> onClose;
};

struct TlsSettings {
  // Certificate authorities for wss://; empty: the system's defaults.
  std::string caFile;
  bool verifyPeer = true;
};

class WsClientLink {
 public:
  struct Core;

  WsClientLink(NetLoop& loop, ClientLinkEvents events);
  WsClientLink(const WsClientLink&) = delete;
  WsClientLink& operator=(const WsClientLink&) = delete;
  ~WsClientLink();

  // Starts connecting; false (and `error`) when the address cannot be used at all.
  bool Open(const std::string& url, const TlsSettings& tls, std::string& error);
  // Queued until the connection is open, then sent in order.
  void Send(std::vector<std::uint8_t> bytes);
  // Sends what is queued, then closes; no event follows.
  void Close();
  bool IsOpen() const;

 private:
  NetLoop& loop;
  ClientLinkEvents events;
  std::shared_ptr<Core> core;
};

}  // namespace platform

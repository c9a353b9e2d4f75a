#pragma once
// The inside of a WsClientLink, apart from the stream it runs on: its queue and its states.
// clang-format off
// The loop first: it brings in what this Boost release forgets to include.
#include "platform/net/transport/AsioLoop.hpp"
// clang-format on

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/transport/WsClientLink.hpp"
#include "platform/net/transport/WsUrl.hpp"

namespace boost::asio::ssl {
class context;
}  // namespace boost::asio::ssl

namespace platform {

struct WsClientLink::Core : std::enable_shared_from_this<WsClientLink::Core> {
  explicit Core(ClientLinkEvents events) : events(std::move(events)) {}
  virtual ~Core() = default;
  virtual void Start(const WsUrl& url) = 0;
  virtual void Write() = 0;
  virtual void Shut() = 0;

  // The two kinds of link, built in sources of their own (PlainClientLink.cpp; the TLS one in two,
  // SecureClientLink.cpp and SecureClientLinkOpening.cpp) so that nothing else pays for Beast's
  // templates.
  static std::shared_ptr<Core> Plain(boost::asio::io_context& io, ClientLinkEvents events);
  static std::shared_ptr<Core> Secure(boost::asio::io_context& io, std::shared_ptr<boost::asio::ssl::context> tls,
                                      bool verifyHost, ClientLinkEvents events);

  void Send(std::vector<std::uint8_t> bytes) {
    if (closing) return;
    outbox.push_back(std::move(bytes));
    if (open && !writing) Write();
  }
  void Close() {
    if (closing) return;
    closing = true;
    events = {};
    if (!writing) Shut();
  }
  void Fail(const std::string& reason) {
    if (closing) return;
    closing = true;
    open = false;
    ClientLinkEvents silenced = std::move(events);
    events = {};
    if (silenced.onClose) silenced.onClose(reason);
  }

  ClientLinkEvents events;
  std::deque<std::vector<std::uint8_t>> outbox;
  bool open = false;
  bool writing = false;
  bool closing = false;
};

}  // namespace platform

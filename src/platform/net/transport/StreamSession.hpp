#pragma once
// The WebSocket session over one stream type (plain TCP or TLS): the HTTP request, the upgrade,
// reading, batched writing, the slow-reader cut-off and the closing handshake. The operations that
// start Beast's asynchronous work are defined in three parts, StreamSessionOpening.hpp (handshakes,
// the request, the upgrade), StreamSessionAnswer.hpp (a plain HTTP reply) and
// StreamSessionTraffic.hpp (messages both ways, the close frame), so the TLS session, whose
// templates are the heaviest, compiles as three sources of moderate size.
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <optional>
#include <vector>

#include "platform/net/protocol/MessageBatch.hpp"
#include "platform/net/transport/CloseFrameCheck.hpp"
#include "platform/net/transport/ServerSession.hpp"

namespace platform::server_session {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

using PlainStream = beast::tcp_stream;
using SecureStream = beast::ssl_stream<beast::tcp_stream>;

inline constexpr auto kRequestTimeout = std::chrono::seconds(10);
inline constexpr std::size_t kMaxHeaderBytes = 8192;
inline constexpr std::size_t kBatchBytes = std::size_t{32} * 1024;

template <class Stream>
class StreamSession final : public ServerSession, public std::enable_shared_from_this<StreamSession<Stream>> {
 public:
  static constexpr bool kSecure = std::is_same_v<Stream, SecureStream>;

  StreamSession(tcp::socket socket, ssl::context* tls, std::weak_ptr<ServerSession::Owner> host, ConnectionId id,
                const HostSettings& settings)
      : ws(MakeStream(std::move(socket), tls)), host(std::move(host)), id(id), settings(settings) {}

  void Begin() override;

  void Send(const SharedBytes& bytes) override;

  void Cut() override { End(CloseReason::Ended); }
  void GoAway() override { CloseWith(websocket::close_code::going_away, CloseReason::Ended); }
  void Refuse(const std::string& reason) override {
    CloseWith({websocket::close_code::policy_error, reason}, CloseReason::Ended);
  }
  void LimitQueue(std::size_t bytes) override { maxQueuedBytes = bytes; }
  OutboxDepth Queued() const override { return {.messages = outbox.size(), .bytes = queuedBytes}; }

 private:
  using Checked = CloseFrameCheck<Stream>;

  static websocket::stream<Checked> MakeStream(tcp::socket socket, ssl::context* tls) {
    if constexpr (kSecure) {
      return websocket::stream<Checked>(std::move(socket), *tls);
    } else {
      return websocket::stream<Checked>(std::move(socket));
    }
  }
  // The connection under the WebSocket layer and its close frame check: TLS, or plain TCP.
  Stream& Transport() { return ws.next_layer().next_layer(); }

  std::shared_ptr<StreamSession> Self() { return this->shared_from_this(); }

  // The opening (with Begin), and the answer to a request that is no upgrade.
  void ReadRequest();
  void Upgrade();
  void AnswerHttp();

  // The traffic (with Send). Everything queued goes out in one batch (up to a cap), so a busy
  // service writes less often; the peer is told why in a close frame, and the service hears of the
  // close at once.
  void Read();
  void Write();
  void CloseWith(const websocket::close_reason& why, CloseReason reason);

  void Drop() {
    ErrorCode ignored;
    beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws).socket().close(ignored);
  }

  void End(CloseReason reason) {
    if (!open) return;
    Report(reason);
    Drop();
  }

  void Report(CloseReason reason) {
    open = false;
    outbox.clear();
    if (auto core = host.lock()) core->Closed(id, reason);
  }

  websocket::stream<Checked> ws;
  std::weak_ptr<ServerSession::Owner> host;
  ConnectionId id;
  HostSettings settings;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::empty_body>> parser;
  std::optional<http::response<http::string_body>> response;
  std::deque<SharedBytes> outbox;
  std::vector<std::uint8_t> batch;
  std::size_t queuedBytes = 0;
  std::size_t maxQueuedBytes = settings.maxQueuedBytes;
  bool open = false;
  bool writing = false;
  bool flushPosted = false;
};

}  // namespace platform::server_session

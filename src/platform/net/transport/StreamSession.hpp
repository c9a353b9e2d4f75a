#pragma once
// The WebSocket session over one stream type (plain TCP or TLS): the HTTP request, the upgrade,
// reading, batched writing, the slow-reader cut-off and the closing handshake. Included only by the
// two sources that build a ServerSession of each kind.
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
#include "platform/net/transport/ServerSession.hpp"

namespace platform::server_session {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

inline constexpr auto kRequestTimeout = std::chrono::seconds(10);
inline constexpr std::size_t kMaxHeaderBytes = 8192;
inline constexpr std::size_t kBatchBytes = 32 * 1024;

template <class Stream>
class StreamSession final : public ServerSession, public std::enable_shared_from_this<StreamSession<Stream>> {
 public:
  static constexpr bool kSecure = !std::is_same_v<Stream, beast::tcp_stream>;

  StreamSession(tcp::socket socket, ssl::context* tls, std::weak_ptr<ServerSession::Owner> host, ConnectionId id,
                const HostSettings& settings)
      : ws(MakeStream(std::move(socket), tls)), host(std::move(host)), id(id), settings(settings) {}

  void Begin() override {
    beast::get_lowest_layer(ws).expires_after(kRequestTimeout);
    if constexpr (kSecure) {
      ws.next_layer().async_handshake(ssl::stream_base::server, [self = Self()](const ErrorCode& error) {
        if (!error) self->ReadRequest();
      });
    } else {
      ReadRequest();
    }
  }

  void Send(const SharedBytes& bytes) override {
    if (!open) return;
    queuedBytes += bytes->size();
    if (queuedBytes > maxQueuedBytes) return End(CloseReason::SlowReader);
    outbox.push_back(bytes);
    if (writing || flushPosted) return;
    // Written once the loop has handled what else is ready, so a whole batch of relayed calls
    // (and anything else queued meanwhile) leaves in one write.
    flushPosted = true;
    asio::post(ws.get_executor(), [self = Self()] {
      self->flushPosted = false;
      if (self->open && !self->writing && !self->outbox.empty()) self->Write();
    });
  }

  void Cut() override { End(CloseReason::Ended); }
  void GoAway() override { CloseWith(websocket::close_code::going_away, CloseReason::Ended); }
  void LimitQueue(std::size_t bytes) override { maxQueuedBytes = bytes; }

 private:
  static websocket::stream<Stream> MakeStream(tcp::socket socket, ssl::context* tls) {
    if constexpr (kSecure) {
      return websocket::stream<Stream>(std::move(socket), *tls);
    } else {
      return websocket::stream<Stream>(std::move(socket));
    }
  }

  std::shared_ptr<StreamSession> Self() { return this->shared_from_this(); }

  void ReadRequest() {
    parser.emplace();
    parser->header_limit(kMaxHeaderBytes);
    parser->body_limit(0);
    http::async_read(ws.next_layer(), buffer, *parser, [self = Self()](const ErrorCode& error, std::size_t) {
      if (error) return self->Drop();
      if (websocket::is_upgrade(self->parser->get())) return self->Upgrade();
      self->AnswerHttp();
    });
  }

  void AnswerHttp() {
    const auto& request = parser->get();
    HttpReply reply;
    if (request.method() != http::verb::get) {
      reply = {.status = 405, .body = "only GET is served\n"};
    } else if (auto owner = host.lock(); owner && owner->Handler()) {
      reply = owner->Handler()->OnHttpGet(std::string(request.target()));
    }
    response.emplace(static_cast<http::status>(reply.status), request.version());
    response->set(http::field::content_type, reply.contentType);
    response->keep_alive(false);
    response->body() = std::move(reply.body);
    response->prepare_payload();
    http::async_write(ws.next_layer(), *response, [self = Self()](const ErrorCode&, std::size_t) { self->Drop(); });
  }

  void Upgrade() {
    beast::get_lowest_layer(ws).expires_never();
    ErrorCode ignored;
    beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), ignored);
    ws.set_option(websocket::stream_base::timeout{.handshake_timeout = kRequestTimeout,
                                                  .idle_timeout = websocket::stream_base::none(),
                                                  .keep_alive_pings = false});
    ws.read_message_max(settings.maxMessageBytes);
    ws.binary(true);
    ws.async_accept(parser->release(), [self = Self()](const ErrorCode& error) {
      if (error) return self->Drop();
      auto core = self->host.lock();
      if (!core) return self->Drop();
      self->open = true;
      core->Opened(self->id, self);
      self->Read();
    });
  }

  void Read() {
    ws.async_read(buffer, [self = Self()](const ErrorCode& error, std::size_t) {
      if (error) {
        return self->End(error == websocket::error::message_too_big ? CloseReason::Oversize : CloseReason::Ended);
      }
      if (!self->open) return;
      if (!self->ws.got_binary()) return self->CloseWith(websocket::close_code::unknown_data, CloseReason::TextFrame);
      const auto data = self->buffer.cdata();
      if (auto owner = self->host.lock(); owner && owner->Handler()) {
        owner->Handler()->OnMessage(self->id, {static_cast<const std::uint8_t*>(data.data()), data.size()});
      }
      self->buffer.consume(self->buffer.size());
      if (self->open) self->Read();
    });
  }

  // Everything queued goes out in one batch (up to a cap), so a busy service writes less often.
  void Write() {
    writing = true;
    batch.clear();
    while (!outbox.empty() && (batch.empty() || batch.size() + outbox.front()->size() <= kBatchBytes)) {
      MessageBatch::Append(batch, *outbox.front());
      queuedBytes -= outbox.front()->size();
      outbox.pop_front();
    }
    ws.async_write(asio::buffer(batch), [self = Self()](const ErrorCode& error, std::size_t) {
      self->writing = false;
      if (error) return self->End(CloseReason::Ended);
      if (!self->outbox.empty() && self->open) self->Write();
    });
  }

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

  // The peer is told why in a close frame; the service hears of the close at once.
  void CloseWith(websocket::close_code code, CloseReason reason) {
    if (!open) return;
    auto core = host.lock();
    if (core) core->HandshakeBegun();
    Report(reason);
    ws.async_close(code, [self = Self(), core](const ErrorCode&) {
      self->Drop();
      if (core) core->HandshakeEnded();
    });
  }

  void Report(CloseReason reason) {
    open = false;
    outbox.clear();
    if (auto core = host.lock()) core->Closed(id, reason);
  }

  websocket::stream<Stream> ws;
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

#include "platform/net/transport/WsServerHost.hpp"

// clang-format off
// The loop first: it brings in what this Boost release forgets to include.
#include "platform/net/transport/AsioLoop.hpp"
// clang-format on

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <optional>
#include <unordered_map>

#include "platform/net/protocol/MessageBatch.hpp"

namespace platform {

namespace {
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

constexpr auto kRequestTimeout = std::chrono::seconds(10);
constexpr std::size_t kMaxHeaderBytes = 8192;
constexpr std::size_t kBatchBytes = 32 * 1024;
constexpr auto kFirstAcceptPause = std::chrono::milliseconds(50);
constexpr auto kLongestAcceptPause = std::chrono::milliseconds(1000);
constexpr auto kGoAwayGrace = std::chrono::seconds(2);

class Session {
 public:
  virtual ~Session() = default;
  virtual void Begin() = 0;
  virtual void Send(const SharedBytes& bytes) = 0;
  virtual void Cut() = 0;
  virtual void GoAway() = 0;
  virtual void LimitQueue(std::size_t maxQueuedBytes) = 0;
};
}  // namespace

struct WsServerHost::Core : std::enable_shared_from_this<WsServerHost::Core> {
  Core(asio::io_context& io, HostSettings settings, HostHandler& handler)
      : io(io), settings(std::move(settings)), handler(&handler), acceptor(io), acceptPause(io), goAwayGrace(io) {}

  void Accept();
  void Begin(tcp::socket socket);
  void PauseAccepting(const ErrorCode& error);
  void Opened(ConnectionId id, const std::shared_ptr<Session>& session) {
    sessions[id] = session;
    if (handler) handler->OnOpen(id);
  }
  void Closed(ConnectionId id, CloseReason reason) {
    if (sessions.erase(id) > 0 && handler) handler->OnClose(id, reason);
    GoneAwayIfDone();
  }
  // Closing handshakes under way: a session has told the service it is gone, but its close frame
  // is still on the way out.
  void HandshakeBegun() { ++closingHandshakes; }
  void HandshakeEnded() {
    --closingHandshakes;
    GoneAwayIfDone();
  }
  void GoneAwayIfDone() {
    if (!goneAway || !sessions.empty() || closingHandshakes > 0) return;
    goAwayGrace.cancel();
    std::exchange(goneAway, nullptr)();
  }
  asio::io_context& io;
  HostSettings settings;
  HostHandler* handler;
  tcp::acceptor acceptor;
  asio::steady_timer acceptPause;
  std::chrono::milliseconds nextPause = kFirstAcceptPause;
  asio::steady_timer goAwayGrace;
  std::function<void()> goneAway;
  int closingHandshakes = 0;
  std::shared_ptr<ssl::context> tls;
  std::unordered_map<ConnectionId, std::shared_ptr<Session>> sessions;
  ConnectionId nextId = 1;
};

namespace {

template <class Stream>
class StreamSession final : public Session, public std::enable_shared_from_this<StreamSession<Stream>> {
 public:
  static constexpr bool kSecure = !std::is_same_v<Stream, beast::tcp_stream>;

  StreamSession(tcp::socket socket, ssl::context* tls, std::weak_ptr<WsServerHost::Core> host, ConnectionId id,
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
    } else if (auto core = host.lock(); core && core->handler) {
      reply = core->handler->OnHttpGet(std::string(request.target()));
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
      if (auto core = self->host.lock(); core && core->handler) {
        core->handler->OnMessage(self->id, {static_cast<const std::uint8_t*>(data.data()), data.size()});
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
  std::weak_ptr<WsServerHost::Core> host;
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

}  // namespace

void WsServerHost::Core::Accept() {
  acceptor.async_accept([self = shared_from_this()](const ErrorCode& error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || !self->acceptor.is_open()) return;
    if (error) return self->PauseAccepting(error);
    self->nextPause = kFirstAcceptPause;
    self->Begin(std::move(socket));
    self->Accept();
  });
}

void WsServerHost::Core::Begin(tcp::socket socket) {
  std::shared_ptr<Session> session;
  const ConnectionId id = nextId++;
  if (tls) {
    session = std::make_shared<StreamSession<beast::ssl_stream<beast::tcp_stream>>>(std::move(socket), tls.get(),
                                                                                    shared_from_this(), id, settings);
  } else {
    session = std::make_shared<StreamSession<beast::tcp_stream>>(std::move(socket), nullptr, shared_from_this(), id,
                                                                 settings);
  }
  session->Begin();
}

void WsServerHost::Core::PauseAccepting(const ErrorCode& error) {
  const std::chrono::milliseconds pause = nextPause;
  nextPause = std::min(nextPause * 2, kLongestAcceptPause);
  if (handler) handler->OnAcceptPaused(error.message(), pause);
  acceptPause.expires_after(pause);
  acceptPause.async_wait([self = shared_from_this()](const ErrorCode& waitError) {
    if (!waitError && self->acceptor.is_open()) self->Accept();
  });
}

WsServerHost::WsServerHost(NetLoop& loop, HostSettings settings, HostHandler& handler)
    : core(std::make_shared<Core>(loop.Internals().io, std::move(settings), handler)) {}

WsServerHost::~WsServerHost() {
  core->handler = nullptr;
  ErrorCode ignored;
  core->acceptor.close(ignored);
  core->acceptPause.cancel();
  core->goAwayGrace.cancel();
  const auto sessions = std::move(core->sessions);
  for (const auto& [id, session] : sessions) session->Cut();
}

bool WsServerHost::Listen(std::string& error) {
  const HostSettings& settings = core->settings;
  if (!settings.certificateFile.empty() || !settings.privateKeyFile.empty()) {
    auto tls = std::make_shared<ssl::context>(ssl::context::tls_server);
    ErrorCode code;
    tls->use_certificate_chain_file(settings.certificateFile, code);
    if (!code) tls->use_private_key_file(settings.privateKeyFile, ssl::context::pem, code);
    if (code) {
      error = "cannot load the TLS certificate or key: " + code.message();
      return false;
    }
    core->tls = std::move(tls);
  }
  ErrorCode code;
  const asio::ip::address address = asio::ip::make_address(settings.address, code);
  if (code) {
    error = "not an address: \"" + settings.address + "\"";
    return false;
  }
  const tcp::endpoint endpoint(address, settings.port);
  core->acceptor.open(endpoint.protocol(), code);
  if (!code) core->acceptor.set_option(asio::socket_base::reuse_address(true), code);
  if (!code) core->acceptor.bind(endpoint, code);
  if (!code) core->acceptor.listen(asio::socket_base::max_listen_connections, code);
  if (code) {
    error = "cannot listen on " + settings.address + ":" + std::to_string(settings.port) + ": " + code.message();
    ErrorCode ignored;
    core->acceptor.close(ignored);
    return false;
  }
  core->Accept();
  return true;
}

std::uint16_t WsServerHost::Port() const {
  ErrorCode ignored;
  return core->acceptor.is_open() ? core->acceptor.local_endpoint(ignored).port() : 0;
}

void WsServerHost::Send(ConnectionId id, const SharedBytes& bytes) {
  auto found = core->sessions.find(id);
  if (found != core->sessions.end()) found->second->Send(bytes);
}

void WsServerHost::Close(ConnectionId id) {
  auto found = core->sessions.find(id);
  if (found == core->sessions.end()) return;
  // Keep the session alive through its own teardown.
  std::shared_ptr<Session> session = found->second;
  session->Cut();
}

void WsServerHost::LimitQueue(ConnectionId id, std::size_t maxQueuedBytes) {
  auto found = core->sessions.find(id);
  if (found != core->sessions.end()) found->second->LimitQueue(maxQueuedBytes);
}

void WsServerHost::GoAway(std::function<void()> done) {
  ErrorCode ignored;
  core->acceptor.close(ignored);
  core->acceptPause.cancel();
  core->goneAway = std::move(done);
  core->goAwayGrace.expires_after(kGoAwayGrace);
  core->goAwayGrace.async_wait([weak = std::weak_ptr<Core>(core)](const ErrorCode& error) {
    auto alive = weak.lock();
    if (error || !alive || !alive->goneAway) return;
    std::exchange(alive->goneAway, nullptr)();
  });
  const auto sessions = core->sessions;
  for (const auto& [id, session] : sessions) session->GoAway();
  core->GoneAwayIfDone();
}

std::size_t WsServerHost::ConnectionCount() const { return core->sessions.size(); }

}  // namespace platform

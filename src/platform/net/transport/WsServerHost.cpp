/*
 * Listens on one port, gives each accepted socket an id and a session, and tells the handler when
 * connections open and close. The shared state sits in Core: pending accepts and accept pauses
 * hold it strongly, so it can outlive the host, while sessions get only a weak pointer back. A
 * session enters the map once its upgrade succeeds and leaves when it reports its end, which can
 * happen inside a call made on it, so loops that close sessions walk a separate map.
 */
#include "platform/net/transport/WsServerHost.hpp"

// clang-format off
// The loop first: it brings in what this Boost release forgets to include.
#include "platform/net/transport/AsioLoop.hpp"
// clang-format on

#include <boost/asio/ssl/context.hpp>
#include <unordered_map>

#include "platform/net/transport/ServerSession.hpp"

namespace platform {

namespace {
namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

constexpr auto kFirstAcceptPause = std::chrono::milliseconds(50);
constexpr auto kLongestAcceptPause = std::chrono::milliseconds(1000);
constexpr auto kGoAwayGrace = std::chrono::seconds(2);
}  // namespace

struct WsServerHost::Core final : ServerSession::Owner, std::enable_shared_from_this<WsServerHost::Core> {
  Core(asio::io_context& io, HostSettings settings, HostHandler& handler)
      : io(io), settings(std::move(settings)), handler(&handler), acceptor(io), acceptPause(io), goAwayGrace(io) {}

  void Accept();
  void Begin(tcp::socket socket);
  void PauseAccepting(const ErrorCode& error);
  HostHandler* Handler() override { return handler; }
  void Opened(ConnectionId id, const std::shared_ptr<ServerSession>& session) override {
    // Stored before OnOpen, so the handler can already send to this id from inside that call.
    sessions[id] = session;
    if (handler) handler->OnOpen(id);
  }
  void Closed(ConnectionId id, CloseReason reason) override {
    // Erased first: a second report for the same id finds nothing, so OnClose comes at most once,
    // and calls made on the id from within OnClose are ignored.
    if (sessions.erase(id) > 0 && handler) handler->OnClose(id, reason);
    GoneAwayIfDone();
  }
  // Closing handshakes under way: a session has told the service it is gone, but its close frame
  // is still on the way out.
  void HandshakeBegun() override { ++closingHandshakes; }
  void HandshakeEnded() override {
    --closingHandshakes;
    GoneAwayIfDone();
  }
  void GoneAwayIfDone() {
    if (!goneAway || !sessions.empty() || closingHandshakes > 0) return;
    goAwayGrace.cancel();
    // Emptied before the call, so the callback runs once even if it leads back here or the grace
    // timer has also expired.
    std::exchange(goneAway, nullptr)();
  }
  asio::io_context& io;
  HostSettings settings;
  // Null once the host is destroyed, as Core may live on in pending handlers.
  HostHandler* handler;
  tcp::acceptor acceptor;
  asio::steady_timer acceptPause;
  std::chrono::milliseconds nextPause = kFirstAcceptPause;
  asio::steady_timer goAwayGrace;
  std::function<void()> goneAway;
  int closingHandshakes = 0;
  std::shared_ptr<ssl::context> tls;
  std::unordered_map<ConnectionId, std::shared_ptr<ServerSession>> sessions;
  ConnectionId nextId = 1;
};

void WsServerHost::Core::Accept() {
  acceptor.async_accept([self = shared_from_this()](const ErrorCode& error, tcp::socket socket) {
    // Closing the acceptor ends the accept loop here; the open check also covers an accept that
    // had completed just before the close.
    if (error == asio::error::operation_aborted || !self->acceptor.is_open()) return;
    if (error) return self->PauseAccepting(error);
    self->nextPause = kFirstAcceptPause;
    self->Begin(std::move(socket));
    self->Accept();
  });
}

void WsServerHost::Core::Begin(tcp::socket socket) {
  const ConnectionId id = nextId++;
  // The map does not hold the session yet; its own pending handlers keep it alive until it opens
  // or fails.
  const std::shared_ptr<ServerSession> session =
      tls ? ServerSession::Secure(std::move(socket), *tls, weak_from_this(), id, settings)
          : ServerSession::Plain(std::move(socket), weak_from_this(), id, settings);
  session->Begin();
}

void WsServerHost::Core::PauseAccepting(const ErrorCode& error) {
  const std::chrono::milliseconds pause = nextPause;
  // Repeated failures wait 50, 100, 200, 400, 800, then 1000 ms; the next successful accept resets
  // this to 50.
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
  // Cleared first so that the cuts below reach no handler.
  core->handler = nullptr;
  ErrorCode ignored;
  core->acceptor.close(ignored);
  core->acceptPause.cancel();
  core->goAwayGrace.cancel();
  // Moved out because each Cut reports back to Closed, which erases from the map.
  const auto sessions = std::move(core->sessions);
  for (const auto& [id, session] : sessions) session->Cut();
}

bool WsServerHost::Listen(std::string& error) {
  const HostSettings& settings = core->settings;
  // Either name alone turns TLS on, so a half-filled pair fails to load instead of falling back to
  // plain.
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
  // Takes a numeric address only; a host name such as localhost is not resolved and fails.
  const asio::ip::address address = asio::ip::make_address(settings.address, code);
  if (code) {
    error = "not an address: \"" + settings.address + "\"";
    return false;
  }
  const tcp::endpoint endpoint(address, settings.port);
  core->acceptor.open(endpoint.protocol(), code);
  // Each step runs only if those before it succeeded, so code keeps the first failure.
  if (!code) core->acceptor.set_option(asio::socket_base::reuse_address(true), code);
  if (!code) core->acceptor.bind(endpoint, code);
  if (!code) core->acceptor.listen(asio::socket_base::max_listen_connections, code);
  if (code) {
    error = "cannot listen on " + settings.address + ":" + std::to_string(settings.port) + ": " + code.message();
    ErrorCode ignored;
    // Leaves Port() at 0 and lets a later Listen open the acceptor again.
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
  std::shared_ptr<ServerSession> session = found->second;
  // OnClose runs before this returns, and the map entry is gone by then.
  session->Cut();
}

void WsServerHost::Refuse(ConnectionId id, const std::string& reason) {
  auto found = core->sessions.find(id);
  if (found == core->sessions.end()) return;
  std::shared_ptr<ServerSession> session = found->second;
  session->Refuse(reason);
}

OutboxDepth WsServerHost::Queued() const {
  OutboxDepth total;
  for (const auto& [id, session] : core->sessions) {
    // Messages already taken into a running write no longer count.
    const OutboxDepth one = session->Queued();
    total.messages += one.messages;
    total.bytes += one.bytes;
  }
  return total;
}

void WsServerHost::LimitQueue(ConnectionId id, std::size_t maxQueuedBytes) {
  auto found = core->sessions.find(id);
  // Checked at the next Send: with a limit of 1000 and 900 bytes queued, 200 more cut the
  // connection.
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
  // Copied because each GoAway erases its session from the map while the loop runs.
  const auto sessions = core->sessions;
  for (const auto& [id, session] : sessions) session->GoAway();
  // With no connections left to close, this runs the callback at once, within GoAway itself.
  core->GoneAwayIfDone();
}

std::size_t WsServerHost::ConnectionCount() const { return core->sessions.size(); }

}  // namespace platform

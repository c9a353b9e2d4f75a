#include "platform/net/transport/WsClientLink.hpp"

// clang-format off
// The loop first: it brings in what this Boost release forgets to include.
#include "platform/net/transport/AsioLoop.hpp"
// clang-format on

#include <boost/asio/ssl/context.hpp>

#include "platform/net/transport/ClientLinkCore.hpp"

namespace platform {

namespace {
namespace asio = boost::asio;
namespace ssl = asio::ssl;
using ErrorCode = boost::system::error_code;

std::shared_ptr<ssl::context> MakeClientTls(const TlsSettings& settings, std::string& error) {
  auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
  ErrorCode code;
  if (settings.caFile.empty()) {
    context->set_default_verify_paths(code);
  } else {
    context->load_verify_file(settings.caFile, code);
  }
  // Both branches report through the same code, so one check covers them.
  if (code) {
    error = "cannot load the certificate authorities: " + code.message();
    return nullptr;
  }
  context->set_verify_mode(settings.verifyPeer ? ssl::verify_peer : ssl::verify_none);
  return context;
}

}  // namespace

WsClientLink::WsClientLink(NetLoop& loop, ClientLinkEvents events) : loop(loop), events(std::move(events)) {}

WsClientLink::~WsClientLink() { Close(); }

bool WsClientLink::Open(const std::string& url, const TlsSettings& tls, std::string& error) {
  const std::optional<WsUrl> parsed = WsUrl::Parse(url);
  if (!parsed) {
    error = "not a ws:// or wss:// address: \"" + url + "\"";
    return false;
  }
  asio::io_context& io = loop.Internals().io;
  if (parsed->secure) {
    std::shared_ptr<ssl::context> context = MakeClientTls(tls, error);
    // MakeClientTls has already filled in error.
    if (!context) return false;
    core = Core::Secure(io, std::move(context), tls.verifyPeer, events);
  } else {
    core = Core::Plain(io, events);
  }
  core->Start(*parsed);
  return true;
}

void WsClientLink::Send(std::vector<std::uint8_t> bytes) {
  if (core) core->Send(std::move(bytes));
}

void WsClientLink::Close() {
  if (core) core->Close();
}

// A Core that is closing no longer counts as open, even while its open flag is still set.
bool WsClientLink::IsOpen() const { return core && core->open && !core->closing; }

}  // namespace platform

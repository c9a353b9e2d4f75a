#pragma once
// A WsClientLink's connection over one stream type (plain TCP or TLS): resolving, connecting, the
// TLS and WebSocket handshakes, reading and writing. Included only by the two sources that build
// a link of each kind.
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/net/transport/ClientLinkCore.hpp"

namespace platform::client_link {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

inline constexpr auto kConnectTimeout = std::chrono::seconds(10);
// Relayed messages carry a few bytes more than the client's own cap.
inline constexpr std::size_t kReadLimit = 64 * 1024;

template <class Stream>
class LinkCore final : public WsClientLink::Core {
 public:
  static constexpr bool kSecure = !std::is_same_v<Stream, beast::tcp_stream>;

  LinkCore(asio::io_context& io, std::shared_ptr<ssl::context> tls, bool verifyHost, ClientLinkEvents events)
      : Core(std::move(events)),
        resolver(io),
        tls(std::move(tls)),
        verifyHost(verifyHost),
        ws(MakeStream(io, this->tls.get())) {}

  void Start(const WsUrl& url) override {
    host = url.host;
    hostHeader = url.host + ":" + url.port;
    path = url.path;
    // A numeric address needs no resolver (whose lookups run on a thread of their own).
    ErrorCode notNumeric;
    const asio::ip::address address = asio::ip::make_address(url.host, notNumeric);
    if (!notNumeric) {
      return Connect({tcp::endpoint(address, static_cast<std::uint16_t>(std::stoi(url.port)))});
    }
    resolver.async_resolve(url.host, url.port,
                           [self = Self()](const ErrorCode& error, tcp::resolver::results_type found) {
                             if (error) return self->Fail("cannot resolve the service address: " + error.message());
                             self->Connect(std::vector<tcp::endpoint>(found.begin(), found.end()));
                           });
  }

  void Write() override {
    writing = true;
    ws.async_write(asio::buffer(outbox.front()), [self = Self()](const ErrorCode& error, std::size_t) {
      self->writing = false;
      if (error) return self->closing ? self->Shut() : self->Fail("send failed: " + error.message());
      self->outbox.pop_front();
      if (!self->outbox.empty()) return self->Write();
      if (self->closing) self->Shut();
    });
  }

  void Shut() override {
    if (!open) {
      ErrorCode ignored;
      beast::get_lowest_layer(ws).socket().close(ignored);
      return;
    }
    open = false;
    ws.async_close(websocket::close_code::normal, [self = Self()](const ErrorCode&) {
      ErrorCode ignored;
      beast::get_lowest_layer(self->ws).socket().close(ignored);
    });
  }

 private:
  static websocket::stream<Stream> MakeStream(asio::io_context& io, ssl::context* context) {
    if constexpr (kSecure) {
      return websocket::stream<Stream>(io, *context);
    } else {
      return websocket::stream<Stream>(io);
    }
  }

  std::shared_ptr<LinkCore> Self() { return std::static_pointer_cast<LinkCore>(shared_from_this()); }

  void Connect(const std::vector<tcp::endpoint>& found) {
    beast::get_lowest_layer(ws).expires_after(kConnectTimeout);
    beast::get_lowest_layer(ws).async_connect(found, [self = Self()](const ErrorCode& error, const tcp::endpoint&) {
      if (error) return self->Fail("cannot reach the service: " + error.message());
      ErrorCode ignored;
      beast::get_lowest_layer(self->ws).socket().set_option(tcp::no_delay(true), ignored);
      self->SecureThenUpgrade();
    });
  }

  void SecureThenUpgrade() {
    if constexpr (kSecure) {
      // The SNI macro casts the old way; this is the call it stands for.
      if (!SSL_ctrl(ws.next_layer().native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                    host.data())) {
        return Fail("cannot set the TLS server name");
      }
      // The chain alone is not enough: the certificate must name the host we asked for.
      if (verifyHost) ws.next_layer().set_verify_callback(ssl::host_name_verification(host));
      ws.next_layer().async_handshake(ssl::stream_base::client, [self = Self()](const ErrorCode& error) {
        if (error) return self->Fail("TLS handshake failed: " + error.message());
        self->Upgrade();
      });
    } else {
      Upgrade();
    }
  }

  void Upgrade() {
    beast::get_lowest_layer(ws).expires_never();
    ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    ws.read_message_max(kReadLimit);
    ws.binary(true);
    ws.async_handshake(hostHeader, path, [self = Self()](const ErrorCode& error) {
      if (error) return self->Fail("WebSocket handshake failed: " + error.message());
      if (self->closing) return self->Shut();
      self->open = true;
      self->Read();
      if (!self->outbox.empty()) self->Write();
      if (self->events.onOpen) self->events.onOpen();
    });
  }

  void Read() {
    ws.async_read(buffer, [self = Self()](const ErrorCode& error, std::size_t) {
      if (error) return self->Fail("connection to the service ended: " + error.message());
      if (self->closing) return;
      const auto data = self->buffer.cdata();
      if (self->events.onMessage) {
        self->events.onMessage({static_cast<const std::uint8_t*>(data.data()), data.size()});
      }
      self->buffer.consume(self->buffer.size());
      if (!self->closing) self->Read();
    });
  }

  tcp::resolver resolver;
  std::shared_ptr<ssl::context> tls;
  bool verifyHost = false;
  websocket::stream<Stream> ws;
  beast::flat_buffer buffer;
  std::string host;
  std::string hostHeader;
  std::string path;
};

}  // namespace platform::client_link

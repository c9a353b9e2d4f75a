#pragma once
// How a WsClientLink's connection opens: resolving, connecting, the TLS handshake and the WebSocket
// handshake. Included by the sources that instantiate it for a stream type.
#include "platform/net/transport/StreamLink.hpp"

namespace platform::client_link {

template <class Stream>
void LinkCore<Stream>::Start(const WsUrl& url) {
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
                         [self = Self()](const ErrorCode& error, const tcp::resolver::results_type& found) {
                           if (error) return self->Fail("cannot resolve the service address: " + error.message());
                           self->Connect(std::vector<tcp::endpoint>(found.begin(), found.end()));
                         });
}

template <class Stream>
void LinkCore<Stream>::Connect(const std::vector<tcp::endpoint>& found) {
  beast::get_lowest_layer(ws).expires_after(kConnectTimeout);
  beast::get_lowest_layer(ws).async_connect(found, [self = Self()](const ErrorCode& error, const tcp::endpoint&) {
    if (error) return self->Fail("cannot reach the service: " + error.message());
    ErrorCode ignored;
    beast::get_lowest_layer(self->ws).socket().set_option(tcp::no_delay(true), ignored);
    self->SecureThenUpgrade();
  });
}

template <class Stream>
void LinkCore<Stream>::SecureThenUpgrade() {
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

template <class Stream>
void LinkCore<Stream>::Upgrade() {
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

}  // namespace platform::client_link

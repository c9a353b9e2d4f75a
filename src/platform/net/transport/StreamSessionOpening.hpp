#pragma once
// How a StreamSession opens: the TLS handshake, the HTTP request, then the WebSocket upgrade (or a
// plain HTTP answer, StreamSessionAnswer.hpp). Included by the sources that instantiate it for a
// stream type.
#include "platform/net/transport/StreamSession.hpp"

namespace platform::server_session {

template <class Stream>
void StreamSession<Stream>::Begin() {
  beast::get_lowest_layer(ws).expires_after(kRequestTimeout);
  if constexpr (kSecure) {
    Transport().async_handshake(ssl::stream_base::server, [self = Self()](const ErrorCode& error) {
      if (!error) self->ReadRequest();
    });
  } else {
    ReadRequest();
  }
}

template <class Stream>
void StreamSession<Stream>::ReadRequest() {
  parser.emplace();
  parser->header_limit(kMaxHeaderBytes);
  parser->body_limit(0);
  http::async_read(Transport(), buffer, *parser, [self = Self()](const ErrorCode& error, std::size_t) {
    if (error) return self->Drop();
    if (websocket::is_upgrade(self->parser->get())) return self->Upgrade();
    self->AnswerHttp();
  });
}

template <class Stream>
void StreamSession<Stream>::Upgrade() {
  beast::get_lowest_layer(ws).expires_never();
  ErrorCode ignored;
  beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), ignored);
  ws.set_option(websocket::stream_base::timeout{
      .handshake_timeout = kRequestTimeout, .idle_timeout = websocket::stream_base::none(), .keep_alive_pings = false});
  ws.read_message_max(settings.maxMessageBytes);
  ws.next_layer().Watch();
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

}  // namespace platform::server_session

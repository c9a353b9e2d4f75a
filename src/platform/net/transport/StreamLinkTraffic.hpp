#pragma once
// How a WsClientLink's connection carries messages once open: writing the queue, reading, and the
// closing handshake. Included by the sources that instantiate it for a stream type.
#include "platform/net/transport/StreamLink.hpp"

namespace platform::client_link {

template <class Stream>
void LinkCore<Stream>::Write() {
  writing = true;
  ws.async_write(asio::buffer(outbox.front()), [self = Self()](const ErrorCode& error, std::size_t) {
    self->writing = false;
    if (error) return self->closing ? self->Shut() : self->Fail("send failed: " + error.message());
    self->outbox.pop_front();
    if (!self->outbox.empty()) return self->Write();
    if (self->closing) self->Shut();
  });
}

template <class Stream>
void LinkCore<Stream>::Shut() {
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

// A close frame's reason says what the service refused (a name, a ticket): passed on, so the game
// can say why.
template <class Stream>
std::string LinkCore<Stream>::Ended(const ErrorCode& error) const {
  const std::string why(ws.reason().reason.data(), ws.reason().reason.size());
  if (error == websocket::error::closed && !why.empty()) return "the service closed the connection: " + why;
  return "connection to the service ended: " + error.message();
}

template <class Stream>
void LinkCore<Stream>::Read() {
  ws.async_read(buffer, [self = Self()](const ErrorCode& error, std::size_t) {
    if (error) return self->Fail(self->Ended(error));
    if (self->closing) return;
    const auto data = self->buffer.cdata();
    if (self->events.onMessage) {
      self->events.onMessage({static_cast<const std::uint8_t*>(data.data()), data.size()});
    }
    self->buffer.consume(self->buffer.size());
    if (!self->closing) self->Read();
  });
}

}  // namespace platform::client_link

#pragma once
// How a StreamSession carries messages once open: sending (batched), reading, and closing with a
// close frame. Included by the sources that instantiate it for a stream type.
#include "platform/net/transport/StreamSession.hpp"

namespace platform::server_session {

template <class Stream>
void StreamSession<Stream>::Send(const SharedBytes& bytes) {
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

template <class Stream>
void StreamSession<Stream>::Read() {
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

template <class Stream>
void StreamSession<Stream>::Write() {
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

template <class Stream>
void StreamSession<Stream>::CloseWith(const websocket::close_reason& why, CloseReason reason) {
  if (!open) return;
  auto core = host.lock();
  if (core) core->HandshakeBegun();
  Report(reason);
  ws.async_close(why, [self = Self(), core](const ErrorCode&) {
    self->Drop();
    if (core) core->HandshakeEnded();
  });
}

}  // namespace platform::server_session

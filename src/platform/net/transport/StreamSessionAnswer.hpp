#pragma once
// How a StreamSession answers a request that is not a WebSocket upgrade: one HTTP reply, then the
// connection closes. Included by the sources that instantiate it for a stream type.
#include "platform/net/transport/StreamSession.hpp"

namespace platform::server_session {

template <class Stream>
void StreamSession<Stream>::AnswerHttp() {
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
  http::async_write(Transport(), *response, [self = Self()](const ErrorCode&, std::size_t) { self->Drop(); });
}

}  // namespace platform::server_session

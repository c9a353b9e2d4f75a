// ServerSession over plain TCP: the whole session in one source.
#include "platform/net/transport/StreamSessionAnswer.hpp"
#include "platform/net/transport/StreamSessionOpening.hpp"
#include "platform/net/transport/StreamSessionTraffic.hpp"

namespace platform {

std::shared_ptr<ServerSession> ServerSession::Plain(boost::asio::ip::tcp::socket socket, std::weak_ptr<Owner> owner,
                                                    ConnectionId id, const HostSettings& settings) {
  using server_session::PlainStream;
  using server_session::StreamSession;
  // The null TLS context is never dereferenced, since MakeStream uses it only for SecureStream.
  // The session must live in a shared_ptr, because its handlers keep it alive through
  // shared_from_this; nothing is read until Begin.
  return std::make_shared<StreamSession<PlainStream>>(std::move(socket), nullptr, std::move(owner), id, settings);
}

}  // namespace platform

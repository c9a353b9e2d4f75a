// ServerSession over plain TCP: compiled alone, as Beast's templates for one stream type are a
// large part of the build.
#include "platform/net/transport/StreamSession.hpp"

namespace platform {

std::shared_ptr<ServerSession> ServerSession::Plain(boost::asio::ip::tcp::socket socket, std::weak_ptr<Owner> owner,
                                                    ConnectionId id, const HostSettings& settings) {
  using server_session::StreamSession;
  return std::make_shared<StreamSession<boost::beast::tcp_stream>>(std::move(socket), nullptr, std::move(owner), id,
                                                                   settings);
}

}  // namespace platform

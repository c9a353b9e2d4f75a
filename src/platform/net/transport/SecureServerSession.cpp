// ServerSession over TLS, its traffic; the opening is SecureServerSessionOpening.cpp and the plain
// HTTP answer SecureServerSessionAnswer.cpp. Beast's templates over a TLS stream are the heaviest
// part of the build, so they compile as three sources.
#include "platform/net/transport/StreamSessionTraffic.hpp"

namespace platform {

namespace server_session {
template void StreamSession<SecureStream>::Send(const SharedBytes& bytes);
template void StreamSession<SecureStream>::Read();
template void StreamSession<SecureStream>::Write();
template void StreamSession<SecureStream>::CloseWith(const websocket::close_reason& why, CloseReason reason);
}  // namespace server_session

std::shared_ptr<ServerSession> ServerSession::Secure(boost::asio::ip::tcp::socket socket,
                                                     boost::asio::ssl::context& tls, std::weak_ptr<Owner> owner,
                                                     ConnectionId id, const HostSettings& settings) {
  using server_session::SecureStream;
  using server_session::StreamSession;
  return std::make_shared<StreamSession<SecureStream>>(std::move(socket), &tls, std::move(owner), id, settings);
}

}  // namespace platform

// A WsClientLink over TLS: compiled alone, as Beast's templates for one stream type are a large
// part of the build.
#include "platform/net/transport/StreamLink.hpp"

namespace platform {

std::shared_ptr<WsClientLink::Core> WsClientLink::Core::Secure(boost::asio::io_context& io,
                                                               std::shared_ptr<boost::asio::ssl::context> tls,
                                                               bool verifyHost, ClientLinkEvents events) {
  using Stream = boost::beast::ssl_stream<boost::beast::tcp_stream>;
  return std::make_shared<client_link::LinkCore<Stream>>(io, std::move(tls), verifyHost, std::move(events));
}

}  // namespace platform

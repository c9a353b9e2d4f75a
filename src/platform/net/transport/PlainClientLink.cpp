// A WsClientLink over plain TCP: compiled alone, as Beast's templates for one stream type are a
// large part of the build.
#include "platform/net/transport/StreamLink.hpp"

namespace platform {

std::shared_ptr<WsClientLink::Core> WsClientLink::Core::Plain(boost::asio::io_context& io, ClientLinkEvents events) {
  return std::make_shared<client_link::LinkCore<boost::beast::tcp_stream>>(io, nullptr, false, std::move(events));
}

}  // namespace platform

// A WsClientLink over plain TCP: the whole link in one source.
#include "platform/net/transport/StreamLinkOpening.hpp"
#include "platform/net/transport/StreamLinkTraffic.hpp"

namespace platform {

std::shared_ptr<WsClientLink::Core> WsClientLink::Core::Plain(boost::asio::io_context& io, ClientLinkEvents events) {
  using client_link::PlainStream;
  return std::make_shared<client_link::LinkCore<PlainStream>>(io, nullptr, false, std::move(events));
}

}  // namespace platform

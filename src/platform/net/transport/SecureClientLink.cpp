// A WsClientLink over TLS, its traffic half; the opening half is SecureClientLinkOpening.cpp.
// Beast's templates over a TLS stream are the heaviest part of the build, so they compile as two
// sources.
#include "platform/net/transport/StreamLinkTraffic.hpp"

namespace platform {

namespace client_link {
template void LinkCore<SecureStream>::Write();
template void LinkCore<SecureStream>::Shut();
template void LinkCore<SecureStream>::Read();
template std::string LinkCore<SecureStream>::Ended(const ErrorCode& error) const;
}  // namespace client_link

std::shared_ptr<WsClientLink::Core> WsClientLink::Core::Secure(boost::asio::io_context& io,
                                                               std::shared_ptr<boost::asio::ssl::context> tls,
                                                               bool verifyHost, ClientLinkEvents events) {
  using client_link::SecureStream;
  return std::make_shared<client_link::LinkCore<SecureStream>>(io, std::move(tls), verifyHost, std::move(events));
}

}  // namespace platform

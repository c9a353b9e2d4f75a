// A WsClientLink over TLS, its opening half (the traffic half is SecureClientLink.cpp).
#include "platform/net/transport/StreamLinkOpening.hpp"

namespace platform::client_link {

template void LinkCore<SecureStream>::Start(const WsUrl& url);
template void LinkCore<SecureStream>::Connect(const std::vector<tcp::endpoint>& found);
template void LinkCore<SecureStream>::SecureThenUpgrade();
template void LinkCore<SecureStream>::Upgrade();

}  // namespace platform::client_link

// ServerSession over TLS, its opening (the traffic is SecureServerSession.cpp, the plain HTTP answer
// SecureServerSessionAnswer.cpp).
#include "platform/net/transport/StreamSessionOpening.hpp"

namespace platform::server_session {

template void StreamSession<SecureStream>::Begin();
template void StreamSession<SecureStream>::ReadRequest();
template void StreamSession<SecureStream>::Upgrade();

}  // namespace platform::server_session

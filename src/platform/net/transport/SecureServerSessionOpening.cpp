// ServerSession over TLS, its opening half (the traffic half is SecureServerSession.cpp).
#include "platform/net/transport/StreamSessionOpening.hpp"

namespace platform::server_session {

template void StreamSession<SecureStream>::Begin();
template void StreamSession<SecureStream>::ReadRequest();
template void StreamSession<SecureStream>::AnswerHttp();
template void StreamSession<SecureStream>::Upgrade();

}  // namespace platform::server_session

// ServerSession over TLS, its plain HTTP answer (the rest is SecureServerSession.cpp and
// SecureServerSessionOpening.cpp).
#include "platform/net/transport/StreamSessionAnswer.hpp"

namespace platform::server_session {

template void StreamSession<SecureStream>::AnswerHttp();

}  // namespace platform::server_session

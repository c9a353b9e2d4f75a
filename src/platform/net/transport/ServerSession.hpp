#pragma once
// One connection accepted by WsServerHost, plain or TLS, behind an interface that needs no Beast:
// the two kinds are built in sources of their own (PlainServerSession.cpp; the TLS one in three,
// SecureServerSession.cpp, SecureServerSessionOpening.cpp and SecureServerSessionAnswer.cpp), so
// nothing else pays for Beast's templates.
// clang-format off
// The loop first: it brings in what this Boost release forgets to include.
#include "platform/net/transport/AsioLoop.hpp"
// clang-format on

#include <boost/asio/ip/tcp.hpp>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/transport/WsServerHost.hpp"

namespace boost::asio::ssl {
class context;
}  // namespace boost::asio::ssl

namespace platform {

class ServerSession {
 public:
  // What a session reports to: the host's connection table and its handler.
  class Owner {
   public:
    virtual ~Owner() = default;
    // Null once the host is being destroyed.
    virtual HostHandler* Handler() = 0;
    virtual void Opened(ConnectionId id, const std::shared_ptr<ServerSession>& session) = 0;
    virtual void Closed(ConnectionId id, CloseReason reason) = 0;
    // A close frame is on its way out after the session has reported itself closed.
    virtual void HandshakeBegun() = 0;
    virtual void HandshakeEnded() = 0;
  };

  static std::shared_ptr<ServerSession> Plain(boost::asio::ip::tcp::socket socket, std::weak_ptr<Owner> owner,
                                              ConnectionId id, const HostSettings& settings);
  static std::shared_ptr<ServerSession> Secure(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls,
                                               std::weak_ptr<Owner> owner, ConnectionId id,
                                               const HostSettings& settings);

  virtual ~ServerSession() = default;
  virtual void Begin() = 0;
  virtual void Send(const SharedBytes& bytes) = 0;
  // Ends the connection at once.
  virtual void Cut() = 0;
  // Ends it with a close frame ("going away").
  virtual void GoAway() = 0;
  // Ends it with a close frame saying what the peer sent that the service will not take.
  virtual void Refuse(const std::string& reason) = 0;
  virtual void LimitQueue(std::size_t maxQueuedBytes) = 0;
  // What waits to be written to the peer.
  virtual OutboxDepth Queued() const = 0;
};

}  // namespace platform

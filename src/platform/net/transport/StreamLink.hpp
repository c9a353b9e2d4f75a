#pragma once
// A WsClientLink's connection over one stream type (plain TCP or TLS): resolving, connecting, the
// TLS and WebSocket handshakes, reading and writing. The operations that start Beast's
// asynchronous work are defined in two halves, StreamLinkOpening.hpp and StreamLinkTraffic.hpp,
// so the TLS link, whose templates are the heaviest, compiles as two sources of moderate size.
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/net/transport/ClientLinkCore.hpp"

namespace platform::client_link {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using PlainStream = beast::tcp_stream;
using SecureStream = beast::ssl_stream<beast::tcp_stream>;

inline constexpr auto kConnectTimeout = std::chrono::seconds(10);
// Relayed messages carry a few bytes more than the client's own cap.
inline constexpr std::size_t kReadLimit = std::size_t{64} * 1024;

template <class Stream>
class LinkCore final : public WsClientLink::Core {
 public:
  static constexpr bool kSecure = std::is_same_v<Stream, SecureStream>;

  LinkCore(asio::io_context& io, std::shared_ptr<ssl::context> tls, bool verifyHost, ClientLinkEvents events)
      : Core(std::move(events)),
        resolver(io),
        tls(std::move(tls)),
        verifyHost(verifyHost),
        ws(MakeStream(io, this->tls.get())) {}

  void Start(const WsUrl& url) override;
  void Write() override;
  void Shut() override;

 private:
  static websocket::stream<Stream> MakeStream(asio::io_context& io, ssl::context* context) {
    if constexpr (kSecure) {
      return websocket::stream<Stream>(io, *context);
    } else {
      return websocket::stream<Stream>(io);
    }
  }

  std::shared_ptr<LinkCore> Self() { return std::static_pointer_cast<LinkCore>(shared_from_this()); }

  // The opening (with Start).
  void Connect(const std::vector<tcp::endpoint>& found);
  void SecureThenUpgrade();
  void Upgrade();

  // The traffic (with Write and Shut).
  void Read();
  std::string Ended(const ErrorCode& error) const;

  tcp::resolver resolver;
  std::shared_ptr<ssl::context> tls;
  bool verifyHost = false;
  websocket::stream<Stream> ws;
  beast::flat_buffer buffer;
  std::string host;
  std::string hostHeader;
  std::string path;
};

}  // namespace platform::client_link

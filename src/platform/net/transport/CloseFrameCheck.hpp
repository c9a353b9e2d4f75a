#pragma once
// A stream layer under a server's WebSocket stream that lets CloseFrameScan see (and mend) the
// bytes read once the connection is upgraded; everything else passes straight through.
#include <boost/asio/async_result.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/teardown.hpp>
#include <utility>

#include "platform/net/transport/CloseFrameScan.hpp"

namespace platform {

template <class Next>
class CloseFrameCheck {
 public:
  using next_layer_type = Next;
  using executor_type = typename Next::executor_type;

  template <class... Args>
  explicit CloseFrameCheck(Args&&... args) : next(std::forward<Args>(args)...) {}

  Next& next_layer() { return next; }
  const Next& next_layer() const { return next; }
  executor_type get_executor() { return next.get_executor(); }
  // From the upgrade on: what comes before is HTTP, not frames.
  void Watch() { watching = true; }

  template <class Buffers, class Token>
  auto async_read_some(const Buffers& buffers, Token&& token) {
    return boost::asio::async_initiate<Token, void(boost::system::error_code, std::size_t)>(
        [this, buffers](auto handler) {
          next.async_read_some(buffers, [this, buffers, handler = std::move(handler)](
                                            const boost::system::error_code& error, std::size_t read) mutable {
            if (!error && watching) read = Scanned(buffers, read);
            std::move(handler)(error, read);
          });
        },
        token);
  }

  template <class Buffers, class Token>
  auto async_write_some(const Buffers& buffers, Token&& token) {
    return next.async_write_some(buffers, std::forward<Token>(token));
  }

 private:
  // Beast reads into one flat buffer at a time. Bytes spread over several could not be followed:
  // the scan then stops for good rather than lose its place among the frames.
  template <class Buffers>
  std::size_t Scanned(const Buffers& buffers, std::size_t read) {
    auto first = *boost::beast::buffers_range_ref(buffers).begin();
    if (first.size() < read) {
      watching = false;
      return read;
    }
    return scan.Pass({static_cast<std::uint8_t*>(first.data()), read});
  }

  Next next;
  CloseFrameScan scan;
  bool watching = false;
};

template <class Next, class Handler>
void async_teardown(boost::beast::role_type role, CloseFrameCheck<Next>& stream, Handler&& handler) {
  using boost::beast::websocket::async_teardown;
  async_teardown(role, stream.next_layer(), std::forward<Handler>(handler));
}

template <class Next>
void teardown(boost::beast::role_type role, CloseFrameCheck<Next>& stream, boost::system::error_code& error) {
  using boost::beast::websocket::teardown;
  teardown(role, stream.next_layer(), error);
}

}  // namespace platform

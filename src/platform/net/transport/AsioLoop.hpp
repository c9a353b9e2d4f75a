#pragma once
// The Boost side of NetLoop, shared by the transport sources only.
// clang-format off
// <utility> first: this Boost release uses std::exchange without including it.
#include <utility>
#include <boost/asio.hpp>
// clang-format on

#include "platform/net/transport/NetLoop.hpp"

namespace platform {

struct NetLoop::Impl {
  boost::asio::io_context io{1};
};

}  // namespace platform

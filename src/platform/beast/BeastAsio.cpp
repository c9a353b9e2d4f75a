// Beast and Asio compiled once for the whole program (their separate compilation): the transport
// sources that use them include only declarations and instantiate only their own templates.
// clang-format off
// <utility> first: this Boost release uses std::exchange without including it.
#include <utility>
#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
#include <boost/beast/src.hpp>
// clang-format on

/*
 * Fills a buffer from getrandom, then writes each byte high half first, so 0x3F becomes "3f"; a
 * count of zero gives an empty string, not nullopt.
 */
#include "server/RandomHex.hpp"

#include <sys/random.h>

#include <cerrno>
#include <vector>

namespace server {

std::optional<std::string> RandomHex(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    // A signal interrupted the call before any byte came: ask again for the same range.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : bytes) {
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
  }
  return text;
}

}  // namespace server

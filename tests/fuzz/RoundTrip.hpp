#pragma once
// The property every message fuzzer checks: whatever decodes, encoded again, decodes to a message
// whose encoding is the same bytes (the encoding is canonical, so this is decode(encode(x)) == x,
// with floats compared bit for bit).
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/net/protocol/MessageCodec.hpp"

namespace fuzzing {

template <class Decode>
void CheckRoundTrip(std::span<const std::uint8_t> input, Decode decode) {
  const auto decoded = decode(input);
  if (!decoded) return;
  const std::vector<std::uint8_t> encoded = platform::MessageCodec::Encode(*decoded);
  const auto again = decode(std::span<const std::uint8_t>(encoded));
  if (!again || platform::MessageCodec::Encode(*again) != encoded) {
    std::fputs("decode(encode(x)) != x\n", stderr);
    std::abort();
  }
}

}  // namespace fuzzing

// Messages the room service sends to a client.
#include "fuzz/RoundTrip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::CheckRoundTrip(
      {data, size}, [](std::span<const std::uint8_t> bytes) { return platform::MessageCodec::DecodeServer(bytes); });
  return 0;
}

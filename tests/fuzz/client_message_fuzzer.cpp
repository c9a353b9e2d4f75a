// Messages a client sends to the room service.
#include "fuzz/RoundTrip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::CheckRoundTrip(
      {data, size}, [](std::span<const std::uint8_t> bytes) { return platform::MessageCodec::DecodeClient(bytes); });
  return 0;
}

// Batches from the service: whatever splits whole, joined again, is the same bytes.
#include <cstdlib>

#include "platform/net/protocol/MessageBatch.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> joined;
  const bool whole = platform::MessageBatch::Split(
      {data, size}, [&](std::span<const std::uint8_t> message) { platform::MessageBatch::Append(joined, message); });
  // Lengths may arrive padded (0x80 0x00 is zero twice over), so compare by splitting again.
  if (whole) {
    std::vector<std::uint8_t> again;
    const bool stillWhole = platform::MessageBatch::Split(
        joined, [&](std::span<const std::uint8_t> message) { platform::MessageBatch::Append(again, message); });
    if (!stillWhole || again != joined) std::abort();
  }
  return 0;
}

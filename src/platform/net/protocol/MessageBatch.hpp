#pragma once
// The service's messages travel in batches: one WebSocket message holds one or more messages,
// each prefixed by its length as a varint. A busy service so sends what queued up for a player in
// one write instead of one write each.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace platform {

class MessageBatch {
 public:
  static void Append(std::vector<std::uint8_t>& batch, std::span<const std::uint8_t> message);
  // Calls `each` for every message in order; false if the framing is broken (what came before
  // the break has been delivered).
  static bool Split(std::span<const std::uint8_t> batch,
                    const std::function<void(std::span<const std::uint8_t>)>& each);
};

}  // namespace platform

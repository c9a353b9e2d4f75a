/*
 * Joins messages into one buffer and cuts them apart again, each behind its varint length, so a
 * 200-byte message follows the bytes C8 01.
 */
#include "platform/net/protocol/MessageBatch.hpp"

#include "platform/net/protocol/Wire.hpp"

namespace platform {

// The message must not be empty, since Split takes a zero length as broken framing.
void MessageBatch::Append(std::vector<std::uint8_t>& batch, std::span<const std::uint8_t> message) {
  WireWriter length;
  length.Varint(static_cast<std::uint32_t>(message.size()));
  batch.insert(batch.end(), length.Bytes().begin(), length.Bytes().end());
  batch.insert(batch.end(), message.begin(), message.end());
}

bool MessageBatch::Split(std::span<const std::uint8_t> batch,
                         const std::function<void(std::span<const std::uint8_t>)>& each) {
  if (batch.empty()) return false;
  WireReader reader(batch);
  while (!reader.AtEnd()) {
    std::uint32_t length = 0;
    std::span<const std::uint8_t> message;
    if (!reader.Varint(length) || length == 0 || !reader.Slice(length, message)) return false;
    // The span points into the batch, without a copy, so it is valid only as long as the batch's
    // bytes are.
    each(message);
  }
  return true;
}

}  // namespace platform

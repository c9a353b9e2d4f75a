#pragma once
// Encodes and decodes the messages of Messages.hpp. Decoding refuses (nullopt) anything it cannot
// read whole: a wrong version, an unknown kind, a field cut short, an out-of-range enum, a bad bool,
// an over-long string or list, or bytes left over.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/net/protocol/Messages.hpp"

namespace platform {

class MessageCodec {
 public:
  static std::vector<std::uint8_t> Encode(const ClientMessage& message);
  static std::vector<std::uint8_t> Encode(const ServerMessage& message);
  static std::optional<ClientMessage> DecodeClient(std::span<const std::uint8_t> bytes);
  static std::optional<ServerMessage> DecodeServer(std::span<const std::uint8_t> bytes);
};

}  // namespace platform

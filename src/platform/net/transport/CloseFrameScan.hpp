#pragma once
// Follows the frames a WebSocket client sends, in the bytes as they are read, to catch a close
// frame whose reason is not UTF-8. Beast would answer it with a protocol error (1002); the answer
// that says what was wrong is 1007, invalid data. Such a frame is rewritten in place to carry 1007
// and no reason, which Beast then echoes in its closing reply. A close frame is at most 131 bytes
// and arrives whole; one split across two reads is passed on as it is.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class CloseFrameScan {
 public:
  // Looks at `bytes`, just read; returns how many of them (from the start) to pass on.
  std::size_t Pass(std::span<std::uint8_t> bytes);

 private:
  struct Header {
    std::size_t bytes = 0;
    std::uint64_t payload = 0;
    bool close = false;
    bool masked = false;
  };
  static std::optional<Header> Parse(std::span<const std::uint8_t> bytes);
  static bool ReasonUsable(std::span<const std::uint8_t> frame, const Header& header);
  static std::size_t MarkInvalid(std::span<std::uint8_t> rest, const Header& header);

  // The payload of the current frame still to come, and a header begun in an earlier read.
  std::uint64_t payloadLeft = 0;
  std::vector<std::uint8_t> partialHeader;
};

}  // namespace platform

/*
 * Walks the byte stream frame by frame, keeping its place between reads in payloadLeft and
 * partialHeader. Pass skips payload still owed, then gathers header bytes for Parse. A whole,
 * masked close frame goes to ReasonUsable, and if that fails MarkInvalid shortens it inside the
 * caller's buffer. Reads must therefore arrive in order, each byte once.
 */
#include "platform/net/transport/CloseFrameScan.hpp"

#include <algorithm>
#include <boost/beast/websocket/detail/utf8_checker.hpp>
#include <cstring>

namespace platform {

namespace {
constexpr std::uint8_t kCloseOpcode = 0x8;
constexpr std::uint16_t kInvalidData = 1007;
constexpr std::size_t kMaskBytes = 4;
constexpr std::size_t kCodeBytes = 2;
constexpr std::size_t kLongestHeader = 2 + 8 + kMaskBytes;
}  // namespace

std::optional<CloseFrameScan::Header> CloseFrameScan::Parse(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return std::nullopt;
  Header header{.bytes = 2,
                .payload = bytes[1] & 0x7fu,
                .close = (bytes[0] & 0x0fu) == kCloseOpcode,
                .masked = (bytes[1] & 0x80u) != 0};
  // A 7-bit length of 126 or 127 means the real one follows in 2 or 8 big-endian bytes: 126, 0x01,
  // 0x00 gives 256.
  const std::size_t extended = header.payload == 126 ? 2 : header.payload == 127 ? 8 : 0;
  header.bytes += extended + (header.masked ? kMaskBytes : 0);
  if (bytes.size() < header.bytes) return std::nullopt;
  if (extended > 0) {
    header.payload = 0;
    for (std::size_t i = 0; i < extended; ++i) header.payload = header.payload << 8 | bytes[2 + i];
  }
  return header;
}

bool CloseFrameScan::ReasonUsable(std::span<const std::uint8_t> frame, const Header& header) {
  const std::uint8_t* mask = frame.data() + header.bytes - kMaskBytes;
  std::vector<char> reason;
  for (std::size_t i = kCodeBytes; i < header.payload; ++i) {
    // The mask counts from the payload's start, code included, so the first reason byte uses
    // mask[2].
    reason.push_back(static_cast<char>(frame[header.bytes + i] ^ mask[i % kMaskBytes]));
  }
  // The check Beast itself makes, so the two never disagree on what is UTF-8.
  return boost::beast::websocket::detail::check_utf8(reason.data(), reason.size());
}

std::size_t CloseFrameScan::MarkInvalid(std::span<std::uint8_t> rest, const Header& header) {
  const std::uint8_t* mask = rest.data() + header.bytes - kMaskBytes;
  rest[1] = static_cast<std::uint8_t>(0x80u | kCodeBytes);
  // The frame stays marked as masked, so the code (0x03, 0xEF) is masked with its own key.
  rest[header.bytes] = static_cast<std::uint8_t>((kInvalidData >> 8) ^ mask[0]);
  rest[header.bytes + 1] = static_cast<std::uint8_t>((kInvalidData & 0xffu) ^ mask[1]);
  const std::size_t end = header.bytes + header.payload;
  // Closes the gap so the next frame follows directly; a 10-byte payload keeps 2 and drops 8.
  std::memmove(rest.data() + header.bytes + kCodeBytes, rest.data() + end, rest.size() - end);
  return header.payload - kCodeBytes;
}

std::size_t CloseFrameScan::Pass(std::span<std::uint8_t> bytes) {
  std::size_t size = bytes.size();
  std::size_t at = 0;
  while (at < size) {
    if (payloadLeft > 0) {
      const auto skipped = static_cast<std::size_t>(std::min<std::uint64_t>(payloadLeft, size - at));
      payloadLeft -= skipped;
      at += skipped;
      continue;
    }
    const std::span<std::uint8_t> rest = bytes.subspan(at, size - at);
    const std::size_t carried = partialHeader.size();
    const std::size_t looked = std::min(rest.size(), kLongestHeader - carried);
    partialHeader.insert(partialHeader.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(looked));
    const std::optional<Header> header = Parse(partialHeader);
    // Fourteen bytes hold the longest header, so failing here means the read ran out;
    // partialHeader waits for the next call.
    if (!header) return size;
    // Header bytes from earlier reads are not in this buffer: with 1 carried, a 6-byte header
    // advances 5.
    const std::size_t headerHere = header->bytes - carried;
    partialHeader.clear();
    // A carried header's first bytes were already passed on, too late to rewrite.
    const bool whole = carried == 0 && header->bytes + header->payload <= rest.size();
    if (whole && header->close && header->masked && header->payload > kCodeBytes && !ReasonUsable(rest, *header)) {
      size -= MarkInvalid(rest, *header);
      at += header->bytes + kCodeBytes;
      continue;
    }
    at += headerHere;
    payloadLeft = header->payload;
  }
  return size;
}

}  // namespace platform

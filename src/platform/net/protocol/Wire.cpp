/*
 * Writes and reads the basic fields that messages are built from. The writer appends to a growing
 * buffer; the reader moves a position through a span it doesn't own, and its methods return false
 * when the bytes run out or break a limit. Reads depend on the ones before them, so after a
 * failure the caller should give up on the whole input.
 */
#include "platform/net/protocol/Wire.hpp"

#include <bit>

namespace platform {

void WireWriter::Varint(std::uint32_t value) {
  while (value >= 0x80) {
    // Sends the low seven bits, with the high bit saying that more follow: 300 becomes AC 02.
    U8(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  U8(static_cast<std::uint8_t>(value));
}

void WireWriter::Int(std::int32_t value) {
  const auto raw = static_cast<std::uint32_t>(value);
  // Folds the sign into the lowest bit so that small negative numbers stay short: -1 becomes 1, 1
  // becomes 2, -2 becomes 3.
  Varint((raw << 1) ^ (value < 0 ? 0xFFFFFFFFu : 0u));
}

void WireWriter::Float(float value) {
  const auto raw = std::bit_cast<std::uint32_t>(value);
  // Lowest byte first on any host, so 1.0 goes out as 00 00 80 3F.
  for (int shift = 0; shift < 32; shift += 8) U8(static_cast<std::uint8_t>(raw >> shift));
}

void WireWriter::String(const std::string& value) {
  Varint(static_cast<std::uint32_t>(value.size()));
  bytes.insert(bytes.end(), value.begin(), value.end());
}

void WireWriter::Vector(Vec3 value) {
  Float(value.x);
  Float(value.y);
  Float(value.z);
}

void WireWriter::Rotation(Quat value) {
  // Members are written by name, so the wire order x, y, z, w doesn't depend on how Quat stores
  // them.
  Float(value.x);
  Float(value.y);
  Float(value.z);
  Float(value.w);
}

void WireWriter::Value(const NetValue& value) {
  // The tag is the variant's index, which is why NetType must keep the variant's order.
  U8(static_cast<std::uint8_t>(value.index()));
  switch (TypeOf(value)) {
    case NetType::Int:
      Int(std::get<std::int32_t>(value));
      break;
    case NetType::Float:
      Float(std::get<float>(value));
      break;
    case NetType::Bool:
      Bool(std::get<bool>(value));
      break;
    case NetType::String:
      String(std::get<std::string>(value));
      break;
    case NetType::Vector3:
      Vector(std::get<Vec3>(value));
      break;
  }
}

void WireWriter::Values(const NetArgs& values) {
  Varint(static_cast<std::uint32_t>(values.size()));
  for (const NetValue& value : values) Value(value);
}

bool WireReader::U8(std::uint8_t& out) {
  if (position >= data.size()) return false;
  out = data[position++];
  return true;
}

bool WireReader::Varint(std::uint32_t& out) {
  std::uint32_t value = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    std::uint8_t byte = 0;
    if (!U8(byte)) return false;
    // The fifth byte may only carry the top four bits; anything more overflows 32 bits.
    if (shift == 28 && byte > 0x0F) return false;
    // Lower groups come first: AC 02 gives 44 + (2 << 7) = 300.
    value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) {
      out = value;
      return true;
    }
  }
  return false;
}

bool WireReader::Int(std::int32_t& out) {
  std::uint32_t raw = 0;
  if (!Varint(raw)) return false;
  // Undoes the writer's folding: 3 gives 1 with all bits flipped, which is -2.
  out = static_cast<std::int32_t>((raw >> 1) ^ (0u - (raw & 1u)));
  return true;
}

bool WireReader::Float(float& out) {
  // Subtracting can't wrap, since position never passes the size.
  if (data.size() - position < 4) return false;
  std::uint32_t raw = 0;
  for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(data[position + i]) << (8 * i);
  position += 4;
  out = std::bit_cast<float>(raw);
  return true;
}

bool WireReader::Bool(bool& out) {
  std::uint8_t byte = 0;
  // Bytes other than 0 and 1 are refused.
  if (!U8(byte) || byte > 1) return false;
  out = byte == 1;
  return true;
}

bool WireReader::String(std::string& out) {
  std::uint32_t length = 0;
  // The length is checked against the cap and the bytes left before anything is copied.
  if (!Varint(length) || length > kMaxStringBytes || length > data.size() - position) return false;
  out.assign(reinterpret_cast<const char*>(data.data() + position), length);
  position += length;
  return true;
}

// A failure midway leaves the earlier components already overwritten.
bool WireReader::Vector(Vec3& out) { return Float(out.x) && Float(out.y) && Float(out.z); }

bool WireReader::Rotation(Quat& out) { return Float(out.x) && Float(out.y) && Float(out.z) && Float(out.w); }

bool WireReader::Value(NetValue& out) {
  std::uint8_t tag = 0;
  // Checked before the cast, so the switch sees only real NetType values.
  if (!U8(tag) || tag >= kNetTypeCount) return false;
  switch (static_cast<NetType>(tag)) {
    case NetType::Int: {
      std::int32_t v = 0;
      if (!Int(v)) return false;
      out = v;
      return true;
    }
    case NetType::Float: {
      float v = 0;
      if (!Float(v)) return false;
      out = v;
      return true;
    }
    case NetType::Bool: {
      bool v = false;
      if (!Bool(v)) return false;
      out = v;
      return true;
    }
    case NetType::String: {
      std::string v;
      if (!String(v)) return false;
      out = std::move(v);
      return true;
    }
    case NetType::Vector3: {
      Vec3 v{};
      if (!Vector(v)) return false;
      out = v;
      return true;
    }
  }
  return false;
}

bool WireReader::Slice(std::uint32_t length, std::span<const std::uint8_t>& out) {
  if (length > data.size() - position) return false;
  // A view into the reader's data, not a copy.
  out = data.subspan(position, length);
  position += length;
  return true;
}

bool WireReader::Values(NetArgs& out) {
  std::uint32_t count = 0;
  // Bounds the allocation below, whatever count was sent.
  if (!Varint(count) || count > kMaxValues) return false;
  out.clear();
  out.resize(count);
  for (NetValue& value : out) {
    if (!Value(value)) return false;
  }
  return true;
}

}  // namespace platform

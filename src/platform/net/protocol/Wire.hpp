#pragma once
// The byte-level encoding: LEB128 varints, zigzag for signed numbers, little-endian floats,
// length-prefixed strings. The reader never reads past its input and reports the first failure.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/net/protocol/NetValue.hpp"

namespace platform {

class WireWriter {
 public:
  void U8(std::uint8_t value) { bytes.push_back(value); }
  void Varint(std::uint32_t value);
  void Int(std::int32_t value);
  void Float(float value);
  void Bool(bool value) { U8(value ? 1 : 0); }
  void String(const std::string& value);
  void Vector(Vec3 value);
  void Rotation(Quat value);
  void Value(const NetValue& value);
  void Values(const NetArgs& values);

  std::vector<std::uint8_t> Take() { return std::move(bytes); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes; }

 private:
  std::vector<std::uint8_t> bytes;
};

class WireReader {
 public:
  // Strings and lists longer than these are refused outright.
  static constexpr std::uint32_t kMaxStringBytes = 1024;
  static constexpr std::uint32_t kMaxValues = 64;

  explicit WireReader(std::span<const std::uint8_t> data) : data(data) {}

  bool U8(std::uint8_t& out);
  bool Varint(std::uint32_t& out);
  bool Int(std::int32_t& out);
  bool Float(float& out);
  bool Bool(bool& out);
  bool String(std::string& out);
  bool Vector(Vec3& out);
  bool Rotation(Quat& out);
  bool Value(NetValue& out);
  bool Values(NetArgs& out);
  // The next `length` bytes as they are.
  bool Slice(std::uint32_t length, std::span<const std::uint8_t>& out);

  bool AtEnd() const { return position == data.size(); }

 private:
  std::span<const std::uint8_t> data;
  std::size_t position = 0;
};

}  // namespace platform

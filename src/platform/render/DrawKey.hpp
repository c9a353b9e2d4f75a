#pragma once
// A fingerprint of everything that decides a drawing's pixels (FNV-1a over its parameters), so a
// frame can tell which drawings are the same as in the last one.
#include <bit>
#include <cstdint>
#include <string_view>

#include "platform/core/VecMath.hpp"
#include "platform/render/Painter.hpp"

namespace platform {

class DrawKey {
 public:
  DrawKey& Add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  DrawKey& Add(int value) { return Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  DrawKey& Add(bool value) { return Add(static_cast<std::uint64_t>(value)); }
  DrawKey& Add(float value) { return Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  DrawKey& Add(Vec2 value) { return Add(value.x).Add(value.y); }
  DrawKey& Add(Color value) { return Add(value.r).Add(value.g).Add(value.b).Add(value.a); }
  DrawKey& Add(Rect value) { return Add(value.x).Add(value.y).Add(value.width).Add(value.height); }
  DrawKey& Add(const void* pointer) {
    return Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
  }
  DrawKey& Add(std::string_view text) {
    Add(static_cast<std::uint64_t>(text.size()));
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
    return *this;
  }
  std::uint64_t Value() const { return hash; }

 private:
  void Byte(std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; }
  std::uint64_t hash = 1469598103934665603ull;
};

}  // namespace platform

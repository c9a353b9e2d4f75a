#pragma once
// Premultiplied RGBA pixels, one 32-bit word each (bytes R, G, B, A in memory order), row-major,
// top row first. The frame is opaque; cached layers start transparent.
#include <cstdint>
#include <vector>

#include "platform/render/Painter.hpp"

namespace platform {

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  void Resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  }
  std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
  const std::uint32_t* Row(int y) const {
    return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  }

  // A fraction 0..1 as a channel's level 0..255, rounded to the nearest.
  static std::uint32_t Level(float unit) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): unit is never negative, so adding a half rounds.
    return static_cast<std::uint32_t>(unit * 255.0f + 0.5f);
  }
  // A colour (straight alpha) as a premultiplied word, with its alpha scaled by coverage 0..1.
  static std::uint32_t Premultiplied(Color c, float coverage = 1.0f) {
    const float a = Clamp01(c.a * coverage);
    const auto channel = [a](float v) { return Level(Clamp01(v) * a); };
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (Level(a) << 24);
  }
  // Scales every channel of a premultiplied word by k/255.
  static std::uint32_t Scale(std::uint32_t word, std::uint32_t k) {
    std::uint32_t rb = (word & 0x00FF00FFu) * k;
    std::uint32_t ag = ((word >> 8) & 0x00FF00FFu) * k;
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = (ag + 0x00800080u + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
  }
  // Source over destination, both premultiplied.
  static std::uint32_t Over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t alpha = src >> 24;
    if (alpha == 255u) return src;
    if (alpha == 0u) return dst;
    return src + Scale(dst, 255u - alpha);
  }
  static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
};

}  // namespace platform

/*
 * Turns ball positions into text and back, 26 characters a ball: two hex digits for the index,
 * then eight for the bits of each coordinate. One bad entry makes Decode return nothing, so a
 * caller never gets part of a list.
 */
#include "referee/RestPositions.hpp"

#include <bit>
#include <charconv>
#include <cmath>

namespace referee {

namespace {
void AppendHex(std::string& out, std::uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kDigits[(value >> shift) & 0xf]);
}

// The whole text must be hex: in "1g" parsing stops at g, short of the end, and nothing is
// returned.
std::optional<std::uint32_t> ReadHex(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

std::string RestPositions::Encode(const std::vector<BallRest>& balls) {
  std::string out;
  out.reserve(balls.size() * kEntryChars);
  for (const BallRest& ball : balls) {
    AppendHex(out, static_cast<std::uint32_t>(ball.index), 2);
    for (int axis = 0; axis < 3; ++axis) AppendHex(out, std::bit_cast<std::uint32_t>(ball.position[axis]), 8);
  }
  return out;
}

std::optional<std::vector<BallRest>> RestPositions::Decode(std::string_view text) {
  if (text.size() % kEntryChars != 0 || text.size() / kEntryChars > kMaxBalls) return std::nullopt;
  std::vector<BallRest> balls;
  std::uint32_t seen = 0;
  for (std::size_t at = 0; at < text.size(); at += kEntryChars) {
    const auto index = ReadHex(text.substr(at, 2));
    // The range test comes first, as it keeps the shift within 32 bits; the bits mark indices
    // already read, so a repeat is refused.
    if (!index || *index > static_cast<std::uint32_t>(kCueBall) || (seen >> *index & 1) != 0) return std::nullopt;
    seen |= 1u << *index;
    BallRest ball{.index = static_cast<std::int32_t>(*index)};
    for (int axis = 0; axis < 3; ++axis) {
      const auto bits = ReadHex(text.substr(at + 2 + static_cast<std::size_t>(axis) * 8, 8));
      if (!bits) return std::nullopt;
      ball.position[axis] = std::bit_cast<float>(*bits);
      // Eight hex digits can also spell an infinity or a NaN.
      if (!std::isfinite(ball.position[axis])) return std::nullopt;
    }
    balls.push_back(ball);
  }
  return balls;
}

}  // namespace referee

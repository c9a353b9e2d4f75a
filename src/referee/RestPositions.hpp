#pragma once
// Where every ball on the table came to rest, as the referee saw it, packed into one text for the
// wire: the floats travel bit for bit, so both devices hold exactly the same positions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/VecMath.hpp"

namespace referee {

struct BallRest {
  // Ruling::BallIndex, or kCueBall.
  std::int32_t index = 0;
  platform::Vec3 position{0.0f};
  bool operator==(const BallRest&) const = default;
};

class RestPositions {
 public:
  static constexpr std::int32_t kCueBall = 15;
  static constexpr std::size_t kMaxBalls = 16;

  static std::string Encode(const std::vector<BallRest>& balls);
  // Empty for text that is not a list of at most sixteen distinct balls at finite positions.
  static std::optional<std::vector<BallRest>> Decode(std::string_view text);

 private:
  static constexpr std::size_t kEntryChars = 2 + 3 * 8;
};

}  // namespace referee

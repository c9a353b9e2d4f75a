#pragma once
// A ball's group: solids and stripes.
#include <cstdint>

namespace match {

enum class BallKind : std::int32_t {
  solid = 0,
  stripe = 1,
};

inline constexpr BallKind Other(BallKind kind) { return kind == BallKind::solid ? BallKind::stripe : BallKind::solid; }

}  // namespace match

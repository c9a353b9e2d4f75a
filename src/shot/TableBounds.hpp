#pragma once
// The rectangle of the table plane that the aim point and a carried cue ball may reach. The names
// follow the launcher's fields: "Y" is world z (the table plane is x-z, seen from above).
#include "platform/core/VecMath.hpp"

namespace shot {

struct TableBounds {
  float xLeft = 0.0f;
  float xRight = 0.0f;
  float yUp = 0.0f;
  float yDown = 0.0f;

  // Each axis on its own, so a pointer past one cushion still moves the point along the other.
  platform::Vec3 Clamp(platform::Vec3 point) const;
};

}  // namespace shot

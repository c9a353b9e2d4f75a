/*
 * Converts between slider value and ball speed with a part linear, part quadratic curve and its
 * inverse.
 */
#include "shot/PowerCurve.hpp"

#include <algorithm>
#include <cmath>

namespace shot {

float PowerCurve::Speed(float value, float top) {
  const float v = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  return top * (kLinearShare * v + (1.0f - kLinearShare) * v * v);
}

// Takes the positive root of the quadratic in Speed: a share of 0.3125 gives (-0.25 + 1) / 1.5 =
// 0.5.
float PowerCurve::ValueFor(float speed, float top) {
  if (!(top > 0.0f) || !(speed > 0.0f)) return 0.0f;
  const float share = std::min(speed / top, 1.0f);
  const float quadratic = 1.0f - kLinearShare;
  return std::min(
      (-kLinearShare + std::sqrt(kLinearShare * kLinearShare + 4.0f * quadratic * share)) / (2.0f * quadratic), 1.0f);
}

}  // namespace shot

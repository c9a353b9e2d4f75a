/*
 * Multiplies colour by tint channel by channel, alpha included, and hit-tests against the widget's
 * rectangle; a graphic without a RectTransform is never hit here.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

Color Graphic::DrawnColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

RectTransform* Graphic::GetRect() const { return GetObject().GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vec2 screen) const {
  const RectTransform* rect = GetRect();
  return rect && rect->ContainsScreenPoint(screen);
}

}  // namespace platform

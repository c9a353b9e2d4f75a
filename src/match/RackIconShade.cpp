/*
 * An undropped ball's icon is drawn at 0.3 grey with alpha 0.6, a potted one at full white.
 */
#include "match/RackIconShade.hpp"

#include "platform/ui/Image.hpp"

namespace match {

void RackIconShade::Apply(platform::Image& icon, bool groupsGiven, bool potted) {
  icon.SetEnabled(groupsGiven);
  const float lit = potted ? 1.0f : kDimmedAlpha;
  icon.color = {lit, lit, lit, potted ? 1.0f : kDimmedAlpha + 0.3f};
}

}  // namespace match

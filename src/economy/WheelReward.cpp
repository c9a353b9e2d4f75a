/*
 * Reads the segment's value from its label once, at the start; a label changed later does not
 * alter what is paid.
 */
#include "economy/WheelReward.hpp"

#include "economy/DecimalText.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Text.hpp"

namespace economy {

void WheelReward::Start() {
  const platform::Text* label = GetObject().GetComponent<platform::Text>();
  if (!label) {
    GetLog().Warning("WheelReward: segment " + GetObject().Name() + " has no label");
    return;
  }
  // An unreadable label leaves chipReward as it was, 0 by default.
  if (const auto value = DecimalText::Read(label->GetText(), GetLog(), "Wheel segment label")) chipReward = *value;
}

}  // namespace economy

/*
 * Picks one entry at random for the text field, doing nothing without a field or with an empty
 * list.
 */
#include "front/Tips.hpp"

#include "platform/App.hpp"
#include "platform/ui/Text.hpp"

namespace front {

void Tips::ChooseRandomTip() {
  platform::Text* field = GetObject().GetComponent<platform::Text>();
  if (!field || tips.empty()) return;
  const int index = GetApp().GetRandom().Range(0, static_cast<int>(tips.size()));
  field->SetText(tips[static_cast<std::size_t>(index)]);
}

}  // namespace front

/*
 * Compares the stored coins with a demand and reports a refusal on screen, or in the log when no
 * field exists.
 */
#include "front/TableGate.hpp"

#include "economy/SavedData.hpp"
#include "platform/App.hpp"
#include "platform/ui/Text.hpp"

namespace front {

bool TableGate::Admit(platform::App& app, std::int32_t demanded) {
  // For a demand of 500, 500 coins pass and 499 do not.
  if (economy::SavedData::GetCoins(app.Store()) >= demanded) return true;
  platform::GameObject* field = app.GetScene().FindWithTag(kErrorTag);
  platform::Text* text = field ? field->GetComponent<platform::Text>() : nullptr;
  if (text) {
    text->SetText(kRefusal);
  } else {
    app.GetLog().Warning(std::string(kRefusal) + " (no text field tagged \"" + kErrorTag + "\" in this scene)");
  }
  return false;
}

}  // namespace front

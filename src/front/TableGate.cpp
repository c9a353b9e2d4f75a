/*
 * Asks the wager gate for a reason to refuse; a null reason admits the player, and any other is
 * told to them before the answer is false.
 */
#include "front/TableGate.hpp"

#include <string>

#include "economy/WagerGate.hpp"
#include "platform/App.hpp"
#include "platform/ui/Text.hpp"

namespace front {

bool TableGate::Admit(platform::App& app, std::int32_t demanded) {
  const char* refusal = economy::WagerGate::Refusal(app.Store(), demanded);
  if (!refusal) return true;
  platform::GameObject* field = app.GetScene().FindWithTag(kErrorTag);
  platform::Text* text = field ? field->GetComponent<platform::Text>() : nullptr;
  if (text) {
    text->SetText(refusal);
  } else {
    // With no field to write to, the refusal goes to the log and still stands.
    app.GetLog().Warning(std::string(refusal) + " (no text field tagged \"" + kErrorTag + "\" in this scene)");
  }
  return false;
}

}  // namespace front

/*
 * Reads the stored balance again on every update, so no component has to announce a change in
 * coins.
 */
#include "economy/BankDisplay.hpp"

#include <string>

#include "economy/SavedData.hpp"
#include "platform/App.hpp"
#include "platform/ui/Text.hpp"

namespace economy {

void BankDisplay::Update() {
  if (platform::Text* field = GetObject().GetComponent<platform::Text>()) {
    field->SetText(std::to_string(SavedData::GetCoins(GetApp().Store())));
  }
}

}  // namespace economy

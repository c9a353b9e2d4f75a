/*
 * Reads the name from the store on each update, so a newly saved one appears without any
 * notification.
 */
#include "front/PlayerName.hpp"

#include "economy/SavedData.hpp"
#include "platform/App.hpp"
#include "platform/ui/Text.hpp"

namespace front {

void PlayerName::Update() {
  if (platform::Text* field = GetObject().GetComponent<platform::Text>()) {
    field->SetText(economy::SavedData::GetUsername(GetApp().Store()));
  }
}

}  // namespace front

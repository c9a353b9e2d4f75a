/*
 * Polls the store on every update, so the message disappears by itself once saving works again.
 */
#include "economy/SaveWarning.hpp"

#include "platform/App.hpp"
#include "platform/ui/Text.hpp"

namespace economy {

void SaveWarning::Update() {
  if (platform::Text* field = GetObject().GetComponent<platform::Text>()) {
    field->SetText(GetApp().Store().SaveFailing() ? kMessage : "");
  }
}

}  // namespace economy

/*
 * Sets the listed buttons once, at start, from the client's offline mode. A later change of mode
 * has no effect here until DisableButtons or EnableButtons is called.
 */
#include "front/OfflineModeManager.hpp"

#include "platform/App.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/ui/Button.hpp"

namespace front {

void OfflineModeManager::Start() {
  if (GetApp().Network().OfflineMode()) {
    DisableButtons();
  } else {
    EnableButtons();
  }
}

void OfflineModeManager::DisableButtons() { SetButtons(false); }

void OfflineModeManager::EnableButtons() { SetButtons(true); }

void OfflineModeManager::SetButtons(bool interactable) {
  for (const platform::Ref<platform::Button>& button : buttonsToDisable) {
    // Empty references in the list are skipped.
    if (platform::Button* alive = button.Get()) alive->SetInteractable(interactable);
  }
}

}  // namespace front

#pragma once
// Greys out the controls that need the online service while the client is in offline mode.
#include <vector>

#include "platform/core/Component.hpp"

namespace platform {
class Button;
}

namespace front {

class OfflineModeManager : public platform::Component {
 public:
  void Start() override;
  void DisableButtons();
  void EnableButtons();

  std::vector<platform::Ref<platform::Button>> buttonsToDisable;

 private:
  void SetButtons(bool interactable);
};

}  // namespace front

#pragma once
// The menu button set: three scene changes, and the back key ("escape", the phone's back key),
// which ends the application while this component is in the current scene (a full-screen
// advertisement on screen takes the key first).
#include "platform/core/Component.hpp"

namespace front {

class ButtonScript : public platform::Component {
 public:
  static constexpr const char* kBackKey = "escape";

  void Update() override;
  void PlayButton();
  void MenuButton();
  void CueShop();
};

}  // namespace front

#pragma once
// The back key ("escape", the phone's back key) on a sub-menu: returns to the named screen, as
// a player expects of a phone's back key. The main menu's ButtonScript ends the app instead.
#include <string>

#include "flow/SceneNames.hpp"
#include "platform/core/Component.hpp"

namespace front {

class BackKey : public platform::Component {
 public:
  void Update() override;

  std::string sceneName = flow::SceneNames::kMain;
};

}  // namespace front

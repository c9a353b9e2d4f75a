#pragma once
// The cue shop scene's back button.
#include "flow/SceneNames.hpp"
#include "platform/core/Component.hpp"

namespace economy {

class CueShop : public platform::Component {
 public:
  static constexpr const char* kReturnScene = flow::SceneNames::kMain;

  void GoBackToLobby();
};

}  // namespace economy

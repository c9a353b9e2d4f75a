#pragma once
// The cue shop scene's back button.
#include "platform/core/Component.hpp"

namespace economy {

class CueShop : public platform::Component {
 public:
  static constexpr const char* kReturnScene = "Main";

  void GoBackToLobby();
};

}  // namespace economy

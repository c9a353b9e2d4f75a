#pragma once
// The settings popup's store reset: erases every saved value and starts the game over from its
// first scene, as a fresh install would (the consent question, then "Login").
#include "platform/core/Component.hpp"

namespace front {

class ProgressReset : public platform::Component {
 public:
  void EraseAll();
};

}  // namespace front

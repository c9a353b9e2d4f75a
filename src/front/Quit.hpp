#pragma once
// The exit button.
#include "platform/core/Component.hpp"

namespace front {

class Quit : public platform::Component {
 public:
  void ExitButton();
};

}  // namespace front

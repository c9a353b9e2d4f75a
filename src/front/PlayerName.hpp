#pragma once
// Shows the stored user name in the text field on this object, every frame.
#include "platform/core/Component.hpp"

namespace front {

class PlayerName : public platform::Component {
 public:
  void Update() override;
};

}  // namespace front

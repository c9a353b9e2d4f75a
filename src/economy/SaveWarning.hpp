#pragma once
// Says so, in the text field on this object, while the device's store cannot save the player's
// progress (a full, locked or read-only file); the store keeps the values and writes them later.
#include "platform/core/Component.hpp"

namespace economy {

class SaveWarning : public platform::Component {
 public:
  static constexpr const char* kMessage = "Could not save your progress";

  void Update() override;
};

}  // namespace economy

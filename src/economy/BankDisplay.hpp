#pragma once
// Shows the coin balance, as a plain decimal number, in the text field on this object.
#include "platform/core/Component.hpp"

namespace economy {

class BankDisplay : public platform::Component {
 public:
  void Update() override;
};

}  // namespace economy

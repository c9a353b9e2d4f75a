#pragma once
// The small spin button of the online match: opens the spin picker only while the local player
// has the turn.
#include "shot/SpinButtonBase.hpp"

namespace online {

class CueSpinShowAI : public shot::SpinButtonBase {
 protected:
  bool MayOpen() override;
};

}  // namespace online

#pragma once
// CueSpinShowAI is the online match's small spin button: for the spin pair the AI suffix runs the
// other way (CueSpinShow serves the match against the computer). It opens the spin picker only
// while the local player has the turn.
#include "shot/SpinButtonBase.hpp"

namespace online {

class CueSpinShowAI : public shot::SpinButtonBase {
 protected:
  bool MayOpen() override;
};

}  // namespace online

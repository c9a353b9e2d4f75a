#pragma once
// The small spin button of the match against the computer: it opens the spin picker only while
// the human seat holds the turn.
#include "shot/SpinButtonBase.hpp"

namespace shot {

class CueSpinShow : public SpinButtonBase {
 protected:
  bool MayOpen() override;
};

}  // namespace shot

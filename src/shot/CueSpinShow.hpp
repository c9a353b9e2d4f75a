#pragma once
// CueSpinShow is the small spin button of the match against the computer, without the AI suffix
// its offline twins carry (the spin pair runs the other way: CueSpinShowAI is the online one). It
// opens the spin picker only while the human seat holds the turn.
#include "shot/SpinButtonBase.hpp"

namespace shot {

class CueSpinShow : public SpinButtonBase {
 protected:
  bool MayOpen() override;
};

}  // namespace shot

/*
 * Asks the match board afresh at each call, so no turn state is kept here.
 */
#include "shot/CueSpinShow.hpp"

#include "match/MatchBoard.hpp"
#include "platform/core/Scene.hpp"

namespace shot {

bool CueSpinShow::MayOpen() { return match::MatchBoard::Of(GetScene()).state.LocalSeatHasTurn(); }

}  // namespace shot

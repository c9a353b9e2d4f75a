/*
 * Finds the board once, then answers from the kept reference.
 */
#include "match/BoardLink.hpp"

namespace match {

MatchState& BoardLink::In(platform::Scene& scene) const {
  if (!board) board = platform::RefTo(MatchBoard::Of(scene));
  return board->state;
}

}  // namespace match

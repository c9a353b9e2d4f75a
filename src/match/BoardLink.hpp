#pragma once
// A component's remembered way to its scene's match state, found once instead of every frame.
#include "match/MatchBoard.hpp"
#include "platform/core/Ref.hpp"

namespace match {

class BoardLink {
 public:
  MatchState& In(platform::Scene& scene) const;

 private:
  mutable platform::Ref<MatchBoard> board;
};

}  // namespace match

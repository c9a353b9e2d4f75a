/*
 * Builds the table state for the break: racked balls first, cue ball last.
 */
#include "support/BreakRack.hpp"

#include "platform/physics/TableGeometry.hpp"

namespace testing_support {

ai::TableState BreakRack() {
  using G = platform::TableGeometry;
  // Rows of one and two take spots 0 to 2, so 4 is the third row's middle.
  constexpr std::size_t kBlackSpot = 4;
  ai::TableState state;
  state.groupsOpen = true;
  const auto spots = G::RackSpots();
  for (std::size_t i = 0; i < spots.size(); ++i)
    state.balls.push_back({{spots[i].x, spots[i].z}, i == kBlackSpot ? ai::BallRole::Black : ai::BallRole::Own});
  state.balls.push_back({{G::kHeadSpotX, G::kSpotZ}, ai::BallRole::Cue});
  return state;
}

}  // namespace testing_support

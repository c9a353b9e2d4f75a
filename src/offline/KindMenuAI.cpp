/*
 * Settles which seat plays solids and which stripes, writing the result to the match state and
 * telling the person their group once.
 */
#include "offline/KindMenuAI.hpp"

#include "match/TurnMessages.hpp"
#include "offline/PlayerAI.hpp"
#include "platform/core/Scene.hpp"

namespace offline {

namespace {
PlayerAI* HumanSeat(const platform::Scene& scene) {
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>()) {
    if (seat->isLocal) return seat;
  }
  return nullptr;
}
}  // namespace

void KindMenuAI::ChooseSolid() { ChooseFor(false); }

void KindMenuAI::ChooseStripes() { ChooseFor(true); }

// The pocketed ball's group goes to the seat that potted it: the one holding the turn.
void KindMenuAI::ChooseFor(bool stripe) {
  match::MatchState& state = board.In(GetScene());
  const match::BallKind wanted = stripe ? match::BallKind::stripe : match::BallKind::solid;
  // The groups are swapped as a pair, and only on a mismatch: if seat 1 has the turn and holds
  // solids, choosing stripes exchanges them, while choosing solids leaves both seats as they are.
  if (state.Group(state.turn) != wanted) InverseKinds();
  state.groupsSettled = true;
  state.groupsOpen = false;
  DisplayMessage();
}

void KindMenuAI::InverseKinds() { board.In(GetScene()).ExchangeGroups(); }

void KindMenuAI::DisplayMessage() {
  if (messageDisplayed) return;
  if (PlayerAI* human = HumanSeat(GetScene())) {
    // Read after any exchange, so the line names the settled group.
    human->SetInfoUIText_Local(match::TurnMessages::GroupLine(human->GetBallKind()));
  }
  messageDisplayed = true;
}

}  // namespace offline

#include "offline/KindMenuAI.hpp"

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

// The pocketed ball's group goes to the human, whichever seat shot it.
void KindMenuAI::ChooseFor(bool stripe) {
  const PlayerAI* human = HumanSeat(GetScene());
  const match::BallKind wanted = stripe ? match::BallKind::stripe : match::BallKind::solid;
  const match::BallKind current = human ? human->GetBallKind() : match::BallKind::solid;
  if (current != wanted) InverseKinds();
  match::MatchState& state = board.In(GetScene());
  state.groupsSettled = true;
  state.groupsOpen = false;
  DisplayMessage();
}

void KindMenuAI::InverseKinds() { board.In(GetScene()).ExchangeGroups(); }

void KindMenuAI::DisplayMessage() {
  if (messageDisplayed) return;
  if (PlayerAI* human = HumanSeat(GetScene())) {
    human->SetInfoUIText_Local(human->GetBallKind() == match::BallKind::stripe ? "You are Stripes!" : "You are Solid!");
  }
  messageDisplayed = true;
}

}  // namespace offline

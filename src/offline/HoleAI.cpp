/*
 * Runs one pocket's call button and reports balls that enter the pocket to the return rail. The
 * button stays hidden until the call is offered, and choosing a pocket writes its id to the match
 * state. The pockets then compare their own id with that shared value, so a new choice replaces
 * the old one.
 */
#include "offline/HoleAI.hpp"

#include "match/CallColors.hpp"
#include "match/RollingScript.hpp"
#include "offline/BallAI.hpp"
#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneWiring.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace offline {

platform::Vec3 HoleAI::PushFor(std::int32_t pocketId) {
  switch (pocketId) {
    case 1:
      return {1, 0, 1};
    case 2:
      return {1, 0, -1};
    case 3:
      return {-1, 0, -1};
    case 4:
      return {-1, 0, 1};
    case 5:
      return {0, 0, 1};
    case 6:
      return {0, 0, -1};
    default:
      return {0, 0, 0};
  }
}

void HoleAI::Start() {
  platform::SceneWiring::Expect(*this, static_cast<bool>(chooseButton), "call button");
  // The label and colour are kept before Choose can blank and recolour them; ActivateSelection
  // puts them back.
  if (chooseButton) {
    if (auto* label = chooseButton->GetObject().GetComponentInChildren<platform::Text>(true))
      offeredLabel = label->GetText();
    if (auto* image = chooseButton->GetObject().GetComponent<platform::Image>()) offeredColor = image->color;
  }
  DeactivateSelection();
  // A wrong id is logged and the pocket goes on with a zero push, PushFor's default.
  if (id < 1 || id > 6) GetLog().Error("HoleAI \"" + GetObject().Name() + "\" has a pocket id outside 1 to 6");
  velocity = PushFor(id);
}

void HoleAI::ActivateSelection() {
  if (!chooseButton) return;
  chooseButton->GetObject().SetActive(true);
  if (auto* label = chooseButton->GetObject().GetComponentInChildren<platform::Text>(true))
    label->SetText(offeredLabel);
  if (auto* image = chooseButton->GetObject().GetComponent<platform::Image>()) image->color = offeredColor;
}

void HoleAI::DeactivateSelection() {
  if (chooseButton) chooseButton->GetObject().SetActive(false);
}

void HoleAI::Choose() {
  if (chooseButton) {
    if (auto* label = chooseButton->GetObject().GetComponentInChildren<platform::Text>(true)) label->SetText("");
    if (auto* image = chooseButton->GetObject().GetComponent<platform::Image>())
      image->color = match::CallColors::kCaller;
  }
  // Stored before the loop, because IsDeclared reads it. With pocket 3 chosen, the other pockets
  // hide their buttons while pocket 3 keeps its own, blank and in the caller's colour.
  board.In(GetScene()).calledPocket = id;
  for (HoleAI* hole : GetScene().FindObjectsOfType<HoleAI>(true)) {
    if (!hole->IsDeclared()) hole->DeactivateSelection();
  }
}

bool HoleAI::IsDeclared() const { return board.In(GetScene()).calledPocket == id; }

void HoleAI::OnTriggerEnter(platform::Collider& other) {
  BallAI* ball = other.GetObject().GetComponent<BallAI>();
  // Colliders that carry no BallAI are ignored.
  if (!ball) return;
  if (match::RollingScript* rail = match::RollingScript::instance(GetApp()))
    rail->SetBall_Position(ball->GetObject().Name());
}

}  // namespace offline

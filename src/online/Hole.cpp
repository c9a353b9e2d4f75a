#include "online/Hole.hpp"

#include "match/CallColors.hpp"
#include "match/RollingScript.hpp"
#include "online/Ball.hpp"
#include "online/GameManager.hpp"
#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneWiring.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace online {

namespace {
constexpr platform::Color kOffered{0.95f, 0.62f, 0.12f, 1.0f};
}  // namespace

void Hole::Start() {
  platform::SceneWiring::Expect(*this, static_cast<bool>(chooseButton), "call button");
  if (auto* found = GetScene().FindObjectOfType<GameManager>()) manager = platform::RefTo(*found);
  platform::SceneWiring::Expect(*this, static_cast<bool>(manager), "online::GameManager");
}

// Offered to the local shooter on the black (on tables where calls count) for as long as the
// turn lasts, so the latest call counts; the called pocket shows green on the caller's screen and
// red on the other's (a call is the shooter's, so the caller is whoever has the turn).
void Hole::Update() {
  if (!chooseButton || !manager) return;
  const bool called = manager->Playing() && manager->State().calledPocket == id;
  const bool offered =
      manager->LocalHasTurn() && manager->CallsCount() && manager->Current().OnTheBlack(manager->localNumber);
  platform::GameObject& button = chooseButton->GetObject();
  if (button.ActiveSelf() != (called || offered)) button.SetActive(called || offered);
  const bool localCalled = manager->State().turn == manager->localNumber;
  const platform::Color calledColor = localCalled ? match::CallColors::kCaller : match::CallColors::kOther;
  if (auto* image = button.GetComponent<platform::Image>()) image->color = called ? calledColor : kOffered;
  if (auto* label = button.GetComponentInChildren<platform::Text>(true)) label->SetText(called ? "" : "CALL");
}

void Hole::Choose() {
  if (manager) manager->CallPocket(id);
}

void Hole::OnTriggerEnter(platform::Collider& other) {
  Ball* ball = other.GetObject().GetComponent<Ball>();
  if (!ball) return;
  if (match::RollingScript* rail = match::RollingScript::instance(GetApp()))
    rail->SetBall_Position(ball->GetObject().Name());
}

}  // namespace online

/*
 * Runs the offline table frame by frame: Start looks up the seats, launcher, balls, manager and
 * cloth once, and Update works on those references. Each Update recomputes allBallsAreStill, and
 * while it holds, the balls are stopped and the seat holding the turn gets NextTurn. The mouse
 * handlers read the same flag and switch the launcher's aim on and off.
 */
#include "offline/TableAI.hpp"

#include "match/TableRules.hpp"
#include "offline/BallAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace offline {

namespace {
template <class T>
std::vector<platform::Ref<T>> RefsTo(const std::vector<T*>& found) {
  std::vector<platform::Ref<T>> refs;
  refs.reserve(found.size());
  for (T* component : found) refs.push_back(platform::RefTo(*component));
  return refs;
}
}  // namespace

void TableAI::Start() {
  Players = RefsTo(GetScene().FindObjectsOfType<PlayerAI>());
  if (auto* launcher = GetScene().FindObjectOfType<offline::WhiteBallLauncherAI>())
    WhiteBAllLauncherai = platform::RefTo(*launcher);
  balls = RefsTo(GetScene().FindObjectsOfType<BallAI>());
  if (auto* manager = GetScene().FindObjectOfType<GameManagerAI>()) GMAI = platform::RefTo(*manager);
  if (platform::MeshRenderer* found = FindCloth()) cloth = platform::RefTo(*found);
}

// The still test must come before the early return, since everything after it relies on this
// frame's result. NextTurn is called on every still frame, not once per shot, so the seat has to
// tell for itself whether there is a shot to resolve.
void TableAI::Update() {
  AssignTableColor();
  TestIfAllBallsAreStill();
  if (!allBallsAreStill) return;
  StopAllBalls();
  if (PlayerAI* shooter = TurnHolder()) shooter->NextTurn();
}

void TableAI::AssignTableColor() {
  if (!cloth || !GMAI) return;
  cloth->SetMaterial(match::TableRules::ClothMaterial(GMAI->Stakes().cloth, blueTable, redTable, greenTable));
}

// One moving ball settles the answer. An empty reference or a ball without a body counts as still,
// and so does an empty list.
void TableAI::TestIfAllBallsAreStill() {
  for (const platform::Ref<BallAI>& ball : balls) {
    const platform::Rigidbody* body = ball ? ball->Body() : nullptr;
    if (body && match::TableRules::IsMoving(body->Velocity())) {
      allBallsAreStill = false;
      return;
    }
  }
  allBallsAreStill = true;
}

void TableAI::StopAllBalls() {
  for (const platform::Ref<BallAI>& ball : balls) {
    if (platform::Rigidbody* body = ball ? ball->Body() : nullptr) body->SetVelocity(platform::Vec3(0.0f));
  }
}

bool TableAI::LocalPlayerHasTurn() const {
  for (const platform::Ref<PlayerAI>& seat : Players) {
    if (seat && seat->isLocal && seat->HasTurn()) return true;
  }
  return false;
}

void TableAI::OnMouseDown() {
  if (!allBallsAreStill || !LocalPlayerHasTurn() || !WhiteBAllLauncherai) return;
  offline::WhiteBallLauncherAI& launcher = *WhiteBAllLauncherai;
  launcher.aim = true;
  // Both start points take the same raw pointer position, so the drag begins with zero length.
  launcher.startPos = launcher.initStartPos = launcher.GetMousePosRaw();
  launcher.mouseDown = true;
}

void TableAI::OnMouseUp() {
  if (!WhiteBAllLauncherai) return;
  WhiteBAllLauncherai->aim = false;
  WhiteBAllLauncherai->mouseDown = false;
}

// The cloth's own renderer: the object "Cloth" under the table, or this object's.
platform::MeshRenderer* TableAI::FindCloth() const {
  platform::GameObject* cloth = GetObject().FindDescendant("Cloth");
  return cloth ? cloth->GetComponent<platform::MeshRenderer>() : GetObject().GetComponent<platform::MeshRenderer>();
}

// Matches the seat's id against the manager's turn number; null when there is no manager or no
// seat has that id, and Update then resolves nothing.
PlayerAI* TableAI::TurnHolder() const {
  if (!GMAI) return nullptr;
  for (const platform::Ref<PlayerAI>& seat : Players) {
    if (seat && seat->id == GMAI->PlayerHasTurn()) return seat.Get();
  }
  return nullptr;
}

}  // namespace offline

/*
 * Runs the cloth colour and the stillness test each frame, in that order before the stop, and
 * gates aiming on the result. Start keeps the references, and a missing one turns off only the
 * work that needs it.
 */
#include "online/Table.hpp"

#include "match/TableRules.hpp"
#include "online/Ball.hpp"
#include "online/GameManager.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace online {

void Table::Start() {
  if (auto* found = GetScene().FindObjectOfType<GameManager>()) manager = platform::RefTo(*found);
  if (auto* found = GetScene().FindObjectOfType<WhiteBallLauncher>()) launcher = platform::RefTo(*found);
  platform::GameObject* clothObject = GetObject().FindDescendant("Cloth");
  // A table without a "Cloth" descendant is coloured through its own renderer.
  auto* renderer = clothObject ? clothObject->GetComponent<platform::MeshRenderer>()
                               : GetObject().GetComponent<platform::MeshRenderer>();
  if (renderer) cloth = platform::RefTo(*renderer);
}

void Table::Update() {
  AssignTableColor();
  TestIfAllBallsAreStill();
  if (allBallsAreStill) StopAllBalls();
}

void Table::AssignTableColor() {
  if (!cloth || !manager) return;
  cloth->SetMaterial(match::TableRules::ClothMaterial(manager->Stakes().cloth, blueTable, redTable, greenTable));
}

// One moving ball settles the answer; balls without a body are skipped, and a scene with no balls
// counts as still.
void Table::TestIfAllBallsAreStill() {
  for (const Ball* ball : GetScene().FindObjectsOfType<Ball>()) {
    const platform::Rigidbody* body = ball->Body();
    if (body && match::TableRules::IsMoving(body->Velocity())) {
      allBallsAreStill = false;
      return;
    }
  }
  allBallsAreStill = true;
}

// Clears the remaining velocity that IsMoving already treats as rest, so balls do not creep on.
void Table::StopAllBalls() {
  for (Ball* ball : GetScene().FindObjectsOfType<Ball>()) {
    if (platform::Rigidbody* body = ball->Body()) body->SetVelocity(platform::Vec3(0.0f));
  }
}

void Table::OnMouseDown() {
  if (!allBallsAreStill || !manager || !manager->LocalHasTurn() || !launcher) return;
  launcher->EnableAim();
}

// Release asks neither for the turn nor for stillness, so an aim ends even if the turn has passed
// meanwhile.
void Table::OnMouseUp() {
  if (launcher) launcher->DisableAim();
}

}  // namespace online

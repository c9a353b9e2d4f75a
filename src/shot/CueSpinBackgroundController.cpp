/*
 * Looks up the box collider on its own object at Start and switches it on request; while `coll` is
 * empty, both switches do nothing.
 */
#include "shot/CueSpinBackgroundController.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace shot {

void CueSpinBackgroundController::Start() {
  if (auto* own = GetObject().GetComponent<platform::BoxCollider>()) coll = platform::RefTo(*own);
}

void CueSpinBackgroundController::enableCollider() {
  if (coll) coll->SetEnabled(true);
}

void CueSpinBackgroundController::disableCollider() {
  if (coll) coll->SetEnabled(false);
}

}  // namespace shot

/*
 * Keeps one spin picker registered in the app's context and supplies the launcher and turn check
 * that the shared picker logic asks for. The first picker to awake takes the slot, and a later one
 * gets it only once the slot's reference is empty.
 */
#include "shot/SpinController.hpp"

#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "shot/WhiteBallLauncherBase.hpp"

namespace shot {

namespace {

// The device's registered picker: the balls and the computer's shot reset it.
struct SpinControllerSlot {
  platform::Ref<SpinController> picker;
};

}  // namespace

SpinController* SpinController::Instance(platform::App& app) {
  return app.Context().Get<SpinControllerSlot>().picker.Get();
}

void SpinController::Awake() {
  SpinControllerSlot& slot = GetApp().Context().Get<SpinControllerSlot>();
  if (!slot.picker) slot.picker = platform::RefTo(*this);
}

WhiteBallLauncherBase* SpinController::Launcher() { return cueControllerScript.Get(); }

void SpinController::FindLauncher() {
  platform::GameObject* whiteBall = GetScene().Find(WhiteBallLauncherBase::kCueBallName, true);
  auto* launcher = whiteBall ? whiteBall->GetComponent<WhiteBallLauncherBase>() : nullptr;
  // A failed lookup clears the reference, so Launcher() then returns null and resetPositions looks
  // again.
  cueControllerScript = launcher ? platform::RefTo(*launcher) : platform::Ref<WhiteBallLauncherBase>();
}

bool SpinController::MayPress() { return board.In(GetScene()).LocalSeatHasTurn(); }

}  // namespace shot

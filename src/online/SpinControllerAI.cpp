/*
 * Ties the shared spin picker to the online launcher and the local player's turn.
 */
#include "online/SpinControllerAI.hpp"

#include "online/GameManager.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace online {

shot::WhiteBallLauncherBase* SpinControllerAI::Launcher() { return launcher.Get(); }

void SpinControllerAI::FindLauncher() {
  platform::GameObject* whiteBall = GetScene().Find(shot::WhiteBallLauncherBase::kCueBallName, true);
  auto* found = whiteBall ? whiteBall->GetComponent<WhiteBallLauncher>() : nullptr;
  // A failed search empties the reference instead of keeping the earlier launcher.
  launcher = found ? platform::RefTo(*found) : platform::Ref<WhiteBallLauncher>();
}

bool SpinControllerAI::MayPress() {
  // Asked afresh on each call; without a manager no press is allowed.
  const GameManager* manager = GetScene().FindObjectOfType<GameManager>();
  return manager && manager->LocalHasTurn();
}

}  // namespace online

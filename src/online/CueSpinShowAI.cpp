/*
 * Asks the scene's manager on each call; without a manager the picker stays closed.
 */
#include "online/CueSpinShowAI.hpp"

#include "online/GameManager.hpp"
#include "platform/core/Scene.hpp"

namespace online {

bool CueSpinShowAI::MayOpen() {
  const GameManager* manager = GetScene().FindObjectOfType<GameManager>();
  return manager && manager->LocalHasTurn();
}

}  // namespace online

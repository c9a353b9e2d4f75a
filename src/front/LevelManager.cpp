/*
 * Passes the caller's scene name unchanged to the scene loader.
 */
#include "front/LevelManager.hpp"

#include "platform/App.hpp"

namespace front {

void LevelManager::LoadLevel(const std::string& levelName) { GetApp().Scenes().LoadScene(levelName); }

}  // namespace front

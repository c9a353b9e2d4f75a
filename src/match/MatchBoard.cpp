/*
 * Returns the scene's existing board or adds one, so the next caller finds the same state.
 */
#include "match/MatchBoard.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace match {

MatchBoard& MatchBoard::Of(platform::Scene& scene) {
  if (MatchBoard* found = scene.FindObjectOfType<MatchBoard>(true)) return *found;
  return scene.CreateObject(kObjectName).AddComponent<MatchBoard>();
}

}  // namespace match

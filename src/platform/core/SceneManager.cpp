/*
 * Separates asking for a scene from loading it: LoadScene checks the request against the table and
 * only records an index, and ProcessPendingLoad later tears down the old scene and builds the new
 * one. A later valid request replaces one still waiting.
 */
#include "platform/core/SceneManager.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

void SceneManager::LoadScene(std::string_view name) {
  const std::optional<std::size_t> index = table.IndexOf(name);
  if (!index) {
    log.Error("no scene named \"" + std::string(name) + "\" in the scene table");
    return;
  }
  requested = index;
}

void SceneManager::LoadScene(std::size_t buildIndex) {
  if (buildIndex >= table.Count()) {
    log.Error("no scene at build index " + std::to_string(buildIndex));
    return;
  }
  requested = buildIndex;
}

void SceneManager::LoadNextScene() {
  const std::size_t next = currentIndex ? *currentIndex + 1 : 0;
  LoadScene(next);
}

void SceneManager::ProcessPendingLoad() {
  if (!requested) return;
  const std::size_t index = *requested;
  // Cleared before listeners and the builder run, so a load one of them asks for stays pending for
  // the next call.
  requested.reset();
  const std::string& name = table.NameAt(index);
  for (const LoadListener& listener : beforeLoad) listener(name);
  scene.UnloadForSceneChange();
  currentName = name;
  currentIndex = index;
  scene.BeginBuild();
  table.BuilderAt(index)(scene);
  scene.EndBuild();
  log.Info("scene \"" + name + "\" loaded");
  for (const LoadListener& listener : afterLoad) listener(name);
}

}  // namespace platform

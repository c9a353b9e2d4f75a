#include "scenes/SceneCatalog.hpp"

#include "platform/core/Scene.hpp"

namespace scenes {

void SceneCatalog::Register(platform::SceneTable& table) {
  // Until the game's screens exist the run opens an empty table room.
  table.Add("Welcome", [](platform::Scene& scene) { scene.CreateObject("Main Camera"); });
}

std::string SceneCatalog::FirstScene() { return "Welcome"; }

}  // namespace scenes

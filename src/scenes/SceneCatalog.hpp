#pragma once
// Scene content: one builder per named scene. The catalog puts them in build order.
#include <string>

#include "platform/core/SceneTable.hpp"

namespace scenes {

class SceneCatalog {
 public:
  static void Register(platform::SceneTable& table);
  static std::string FirstScene();
};

}  // namespace scenes

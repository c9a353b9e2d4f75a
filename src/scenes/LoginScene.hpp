#pragma once
// "Login": the name field, online and offline play, and the erase-progress control.
#include "flow/SceneNames.hpp"
#include "platform/core/Scene.hpp"

namespace scenes {

class LoginScene {
 public:
  static constexpr const char* kName = flow::SceneNames::kLogin;
  static void Build(platform::Scene& scene);
};

}  // namespace scenes

#pragma once
// "Login": the name field, online and offline play, and the erase-progress control.
#include "platform/core/Scene.hpp"

namespace scenes {

class LoginScene {
 public:
  static constexpr const char* kName = "Login";
  static void Build(platform::Scene& scene);
};

}  // namespace scenes

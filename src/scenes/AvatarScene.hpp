#pragma once
// "Avatar Scene": the avatar choice. A snapping row of the avatars, stepped by the arrows or
// dragged; tapping an avatar chooses it and goes back to "Main".
#include "platform/core/Scene.hpp"

namespace scenes {

class AvatarScene {
 public:
  static constexpr const char* kName = "Avatar Scene";
  static void Build(platform::Scene& scene);
};

}  // namespace scenes

#pragma once
// "Avatar Scene": the avatar choice. A snapping row of the avatars, stepped by the arrows or
// dragged; tapping an avatar chooses it and goes back to "Main".
#include "flow/SceneNames.hpp"
#include "platform/core/Scene.hpp"

namespace scenes {

class AvatarScene {
 public:
  static constexpr const char* kName = flow::SceneNames::kAvatar;
  static void Build(platform::Scene& scene);
};

}  // namespace scenes

#pragma once
// The two screens the menu button set reaches by name: "Game Scene Example" (a table to look at)
// and "Main Screen Scene" (a small title screen). Nothing else in the game refers to them.
#include "flow/SceneNames.hpp"
#include "platform/core/Scene.hpp"

namespace scenes {

class ExampleScenes {
 public:
  static constexpr const char* kGameExample = flow::SceneNames::kGameExample;
  static constexpr const char* kMainScreen = flow::SceneNames::kMainScreen;
  static void BuildGameExample(platform::Scene& scene);
  static void BuildMainScreen(platform::Scene& scene);
};

}  // namespace scenes

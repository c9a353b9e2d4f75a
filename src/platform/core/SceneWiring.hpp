#pragma once
// The references a component needs from its scene (the widgets, panels and components its builder
// hands it or it finds when it starts): a missing one is a wiring mistake, never outside input,
// so a Debug build stops, naming the object and what it lacks; other builds go on without it.
#include <string_view>

namespace platform {

class Component;

class SceneWiring {
 public:
  SceneWiring() = delete;

  // For Awake or Start.
  static void Expect(const Component& component, bool wired, std::string_view what);
};

}  // namespace platform

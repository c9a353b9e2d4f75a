/*
 * Drives an App by hand for the tests: time passes just when Start, Frames or Seconds steps it.
 * The constructor registers the scene catalogue, so a test can start any scene by name, and
 * objects are then looked up by name in the current scene.
 */
#pragma once
// A headless device with the game's scenes for the reward and shop tests.
#include <string>

#include "platform/App.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace economy_testing {

class EconomyDevice {
 public:
  EconomyDevice() { scenes::SceneCatalog::Register(app.Scenes().Table()); }

  platform::App app{testing_support::QuietConfig()};

  void Start(const std::string& scene) {
    app.StartScene(scene);
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) app.Step(testing_support::kFrame);
  }
  void Seconds(double seconds) { testing_support::RunFor(app, seconds); }
  const std::string& Current() { return app.Scenes().CurrentName(); }
  platform::KeyValueStore& Store() { return app.Store(); }

  // Finds inactive objects too, such as a hidden panel. A wrong name throws, so the test fails
  // with that name instead of using a null pointer.
  platform::GameObject& Find(const std::string& name) {
    platform::GameObject* object = app.GetScene().Find(name, true);
    if (!object) throw std::runtime_error("no object named " + name);
    return *object;
  }
  template <class T>
  T& Get(const std::string& name) {
    T* component = Find(name).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on " + name);
    return *component;
  }
  // The button must have a child named Text that carries a Text component; neither is checked
  // here.
  std::string LabelOf(const std::string& buttonName) {
    return Find(buttonName).FindChild("Text")->GetComponent<platform::Text>()->GetText();
  }
};

}  // namespace economy_testing

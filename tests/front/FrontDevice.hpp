#pragma once
// A headless device with the game's scenes, and the few moves a player makes on the menus.
#include <string>

#include "platform/App.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace front_testing {

class FrontDevice {
 public:
  explicit FrontDevice(platform::AppConfig config = testing_support::QuietConfig()) : app(std::move(config)) {
    scenes::SceneCatalog::Register(app.Scenes().Table());
    // The match scenes may not be in this build yet; a bare room stands in for each.
    for (const char* match : {"Game", "AI"}) {
      if (!app.Scenes().Table().IndexOf(match)) {
        app.Scenes().Table().Add(match, [](platform::Scene& scene) { scene.CreateObject("Main Camera"); });
      }
    }
  }

  platform::App app;

  void Start(const std::string& scene) {
    app.StartScene(scene);
    Frames(2);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) app.Step(testing_support::kFrame);
  }
  const std::string& Current() { return app.Scenes().CurrentName(); }

  platform::GameObject* Find(const std::string& name) { return app.GetScene().Find(name, true); }
  platform::Button* ButtonNamed(const std::string& name) {
    platform::GameObject* object = Find(name);
    return object ? object->GetComponent<platform::Button>() : nullptr;
  }
  // Clicks the named button and lets the frame (and any scene load) finish.
  void Press(const std::string& name) {
    platform::Button* button = ButtonNamed(name);
    if (!button) throw std::runtime_error("no button named " + name);
    button->Click();
    Frames(2);
  }
  std::string TextOf(const std::string& name) {
    platform::GameObject* object = Find(name);
    platform::Text* text = object ? object->GetComponent<platform::Text>() : nullptr;
    return text ? text->GetText() : "<no text " + name + ">";
  }
  std::string ErrorText() {
    platform::GameObject* field = app.GetScene().FindWithTag("ErrorUI");
    return field ? field->GetComponent<platform::Text>()->GetText() : "<no error field>";
  }
};

}  // namespace front_testing

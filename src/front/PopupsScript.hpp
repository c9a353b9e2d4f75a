#pragma once
// The settings popup: the child "Options" of the object "Canvas Global", shown and hidden.
#include "platform/core/Component.hpp"

namespace platform {
class GameObject;
}

namespace front {

class PopupsScript : public platform::Component {
 public:
  static constexpr const char* kCanvasName = "Canvas Global";
  static constexpr const char* kOptionsName = "Options";

  void SettingsOn();
  void SettingsOff();

 private:
  platform::GameObject* Options() const;
};

}  // namespace front

#pragma once
// The generic scene change a button binds to, with the scene name as the button's setting.
#include <string>

#include "platform/core/Component.hpp"

namespace front {

class LevelManager : public platform::Component {
 public:
  void LoadLevel(const std::string& levelName);
};

}  // namespace front

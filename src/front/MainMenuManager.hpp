#pragma once
// The main menu: asks both advertising services for an interstitial when "Main" starts, and
// shows the networking client's player name (empty after an offline-only login) every frame.
#include "platform/core/Component.hpp"

namespace platform {
class Text;
}

namespace front {

class MainMenuManager : public platform::Component {
 public:
  void Start() override;
  void Update() override;

  platform::Ref<platform::Text> playerNameUI;
};

}  // namespace front

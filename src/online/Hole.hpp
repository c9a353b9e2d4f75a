#pragma once
// Online match: one of the six pockets, on both devices. A ball entering shows its copy on the
// return rail (which pocket took it is the service's to judge). The call button over the pocket
// lets the player on the black call this pocket; the called pocket shows on both devices.
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Button;
class Collider;
}  // namespace platform

namespace online {

class GameManager;

class Hole : public platform::Component {
 public:
  std::int32_t id = 0;                           // scene: 1..6
  platform::Ref<platform::Button> chooseButton;  // scene

  void Choose();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  platform::Ref<GameManager> manager;
};

}  // namespace online

#pragma once
// Offline match against the computer: a seat's panel (name, avatar, turn marker). The marker is
// shown exactly while the seat holds the turn; there is no shot clock offline.
#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace offline {

class PlayerAI;

class PlayerPropertiesAI : public platform::Component {
 public:
  std::int32_t id = 1;                       // scene
  platform::Ref<platform::Text> usernameUI;  // scene
  platform::Ref<platform::Image> timer;      // scene: the turn marker
  platform::Ref<platform::Image> avatar;     // scene

  void SetAvatar(std::int32_t avatarIndex);
  void Start() override;
  void Update() override;

 private:
  // The seats with this panel's id; the seats are fixed for the match.
  std::vector<platform::Ref<PlayerAI>> seats;
};

}  // namespace offline

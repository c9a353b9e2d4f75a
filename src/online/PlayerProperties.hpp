#pragma once
// Online match: a player's panel, on both devices. It draws what the match manager holds: the
// seated player's name and avatar (none while the seat is empty) and the rack of seven icons of
// the player's group, dimmed once the groups are given and lit for every ball of it that is
// down. It tells the panel's shot clock ring (match::ShotClockRing) the time left while the
// player has the turn.
#include <cstdint>
#include <optional>
#include <vector>

#include "match/BallColor.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Painter.hpp"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace online {

class GameManager;

struct RackIcon {
  match::BallColor ballColor = match::BallColor::blue;
  platform::Ref<platform::Image> image;
  platform::Picture solid;
  platform::Picture stripe;
};

class PlayerProperties : public platform::Component {
 public:
  std::int32_t id = 1;                       // scene
  platform::Ref<platform::Text> usernameUI;  // scene
  platform::Ref<platform::Image> avatar;     // scene
  std::vector<RackIcon> icons;               // scene

  // Seconds left for this panel's player while its clock runs; empty otherwise.
  std::optional<float> ClockLeft() const;

  void Start() override;
  void Update() override;

 private:
  void ShowName();
  void ShowRack();

  platform::Ref<GameManager> manager;
  std::int32_t shownAvatar = -1;
};

}  // namespace online

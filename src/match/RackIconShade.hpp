#pragma once
// How a rack icon shows a ball of the player's group, the same on both matches' panels: nothing
// before the groups are given, then the group's seven balls dimmed from that moment, each lit
// once it is down.
namespace platform {
class Image;
}  // namespace platform

namespace match {

class RackIconShade {
 public:
  RackIconShade() = delete;

  static constexpr float kDimmedAlpha = 0.3f;

  static void Apply(platform::Image& icon, bool groupsGiven, bool potted);
};

}  // namespace match

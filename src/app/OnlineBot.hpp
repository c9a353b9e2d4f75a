#pragma once
// Plays the local seat of an online match for autoplay: when this device's player has the turn
// and the table is still, it puts the cue ball down if it has it in hand, then shoots at the
// easiest pot of its group (the black once the group is cleared) through the match manager, as
// the launcher does. It reports the match once the outcome is known.
#include <cstdint>
#include <vector>

#include "offline/ShotPlanner.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace online {
class GameManager;
}

namespace app {

class OnlineBot : public platform::Component {
 public:
  static constexpr double kThinkingSeconds = 0.3;

  void Start() override;
  void Update() override;

 private:
  bool MayAct() const;
  platform::Routine TakeTurn();
  void PlaceCueBall();
  void Shoot();
  std::vector<offline::PlanBall> TableBalls() const;
  platform::Vec3 CueBall() const;
  void ReportIfOver();

  platform::Ref<online::GameManager> manager;
  bool acting = false;
  bool reported = false;
  std::uint64_t startFrame = 0;
};

}  // namespace app

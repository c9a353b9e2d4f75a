#pragma once
// Plays the local seat of an online match for autoplay, through the match manager as the
// launcher does: when this device's player has the turn and the table is still, it thinks, puts
// the cue ball down if it has it in hand, calls the pocket on the black, and shoots. At a level
// (OnlineSession::level) it plays as the computer of that level does offline (Easy: a random ball
// of its group, straight; Medium and up: the shot its level plans on the solver, on the planner's
// thread); with none, the easiest pot of its group with a Medium player's unsteady hand. It lines
// each shot up for a second as the computer does offline, so the other device sees its aim. Every
// choice and every wobble is drawn from the session's seed, the match's number and the shot's,
// so a series of matches covers many games and one seed always plays the same. It reports the
// match once the outcome is known.
#include <cstdint>
#include <optional>
#include <vector>

#include "ai/PlannerThread.hpp"
#include "offline/ShotPlanner.hpp"
#include "offline/TargetChooser.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/solver/Shot.hpp"

namespace online {
class GameManager;
}

namespace platform {
class Slider;
}

namespace app {

struct BotShot {
  platform::Shot shot;
  std::optional<platform::Vec3> placement;
  std::int32_t calledPocket = 0;
};

class OnlineBot : public platform::Component {
 public:
  static constexpr double kThinkingSeconds = 0.3;

  void Start() override;
  void Update() override;

 private:
  bool MayAct() const;
  platform::Routine TakeTurn();
  void Play(const BotShot& shot);
  double AimedHeading() const;
  void ShowLineUp(const platform::Shot& shot, double from, double t);
  platform::Slider* PowerSlider() const;
  // The shot's draws: the session's seed, the match's number and the shot's.
  std::uint64_t ShotSeed() const;
  BotShot EasiestPot(std::uint64_t seed) const;
  BotShot AtRandomBall(std::uint64_t seed) const;
  BotShot FromPlan(const ai::PlannedShot& plan) const;
  std::vector<offline::PlanBall> PlanBalls() const;
  std::vector<offline::TableBall> TableBalls() const;
  platform::Vec3 CueBall() const;
  void ReportIfOver();

  platform::Ref<online::GameManager> manager;
  ai::PlannerThread thinking;
  bool acting = false;
  bool reported = false;
  std::uint64_t startFrame = 0;
  std::uint64_t shotsTaken = 0;
};

}  // namespace app

#pragma once
// The ghost ball "White Ball Outline": while the object ball it is snapped to sits inside its
// trigger volume it draws where both balls would go for the shot as it stands (aim, tip and the
// power slider's speed, CueBallPath): its own line for the cue ball's path after the contact,
// bent by follow or draw, and the touched ball's line for the object ball; each stops at the
// first ball or cushion in its way. It releases the snap when it lies on the ball's far side.
// Serves whichever launcher the scene has.
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "shot/CueBallPath.hpp"

namespace platform {
class Collider;
class LineRenderer;
}  // namespace platform

namespace shot {

class PowerSliderBase;
class WhiteBallLauncherBase;

class WhiteBallOutline : public platform::Component {
 public:
  static constexpr const char* kObjectName = "White Ball Outline";

  platform::Ref<WhiteBallLauncherBase> WballLauncher;
  platform::Ref<platform::LineRenderer> line1;
  // The slider whose speed the path is traced for; without one, a medium shot.
  platform::Ref<PowerSliderBase> power;

  // Also hands presses on the ghost ball to the cloth under it (PressThrough).
  void Awake() override;
  void Start() override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // Height of both prediction lines above the table plane.
  static constexpr float kLineHeight = 1.0f;
  // A ball whose centre lies this close to the snap centre is the ball snapped to.
  static constexpr float kSameBall = 1e-3f;
  // How far apart the traced path's points lie before its straight stretches are dropped.
  static constexpr float kPathSpacing = 0.05f;

 private:
  WhiteBallLauncherBase* Launcher() const;
  float AidSpeed() const;
  // The trace for `query`, worked out again only when the shot or the balls changed.
  const CueBallPathResult& Traced(const CueBallPathQuery& query);
  // The touched object ball's line, or nullptr for the cue ball (the launcher's own object) or
  // anything that is not a ball (a ball is a body that carries its prediction line).
  platform::LineRenderer* ObjectBallLine(platform::Collider& other) const;

  CueBallPathQuery tracedFor;
  CueBallPathResult traced;
};

}  // namespace shot

#pragma once
// The ghost ball "White Ball Outline": while the object ball it is snapped to sits inside its
// trigger volume it draws where both balls would go (its own line for the cue ball's deflection, the touched ball's
// line for the object ball), and releases the snap when it lies on the ball's far side.
// Serves whichever launcher the scene has.
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Collider;
class LineRenderer;
}  // namespace platform

namespace shot {

class WhiteBallLauncherBase;

class WhiteBallOutline : public platform::Component {
 public:
  static constexpr const char* kObjectName = "White Ball Outline";

  platform::Ref<WhiteBallLauncherBase> WballLauncher;
  platform::Ref<platform::LineRenderer> line1;

  // Also hands presses on the ghost ball to the cloth under it (PressThrough).
  void Awake() override;
  void Start() override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // Height of both prediction lines above the table plane.
  static constexpr float kLineHeight = 1.0f;
  // A ball whose centre lies this close to the snap centre is the ball snapped to.
  static constexpr float kSameBall = 1e-3f;

 private:
  WhiteBallLauncherBase* Launcher() const;
  // The touched object ball's line, or nullptr for the cue ball (the launcher's own object) or
  // anything that is not a ball (a ball is a body that carries its prediction line).
  platform::LineRenderer* ObjectBallLine(platform::Collider& other) const;
};

}  // namespace shot

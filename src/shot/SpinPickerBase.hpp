#pragma once
// What the spin pickers of both matches share. The picker sits on the big cue-ball picture
// (under the object "cueSpinBallBig", whose Animator plays "CueSpinFade" / "CueSpinFadeOut"):
// a press on its collider starts a drag, every frame over it the dot (`circle1`) follows the
// pointer within reach of the centre and the indicator (`circle2`) mirrors it; the indicator's
// displacement is where the cue's tip meets the ball (the launcher's tip). Releasing closes the
// picker and keeps the tip for the shot; the shot resets it (resetPositions). The backdrop `blackRect` carries an
// Animator
// ("ChangeAlpha" / "ChangeAlphaBackwards") and a BoxCollider. The launcher is the one on "White Ball".
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {
class Animator;
class BoxCollider;
}  // namespace platform

namespace shot {

class WhiteBallLauncherBase;

class SpinPickerBase : public platform::Component {
 public:
  static constexpr const char* kBigBallName = "cueSpinBallBig";

  platform::Ref<platform::GameObject> circle1;  // scene: the dot
  platform::Ref<platform::GameObject> circle2;  // scene: the spin indicator
  bool mouseDown = false;
  platform::Vec3 initialPosStart{0.0f};
  platform::Vec3 initialPos{0.0f};
  platform::Vec3 initialPosCircle2{0.0f};
  bool firstTouchDone = false;
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::GameObject> blackRect;  // scene: the backdrop
  platform::Ref<platform::Animator> anim2;
  platform::Vec3 localPosInit{0.0f};
  bool fT = false;
  platform::Vec3 centerStart{0.0f};
  platform::Ref<platform::BoxCollider> rectCollider;

  void Start() override;
  void OnMouseDown() override;
  void OnMouseOver() override;
  void OnMouseUp() override { hideController(); }
  void hideController();
  void resetPositions();

 protected:
  // The launcher this picker serves, looked up on "White Ball".
  virtual WhiteBallLauncherBase* Launcher() = 0;
  virtual void FindLauncher() = 0;
  // Whether a press may start a drag now.
  virtual bool MayPress() { return true; }

 private:
  void DragStep();
};

}  // namespace shot

#pragma once
// What the spin buttons of both matches share: a press on the button's collider opens the spin
// picker (the big picture `bigCueSpin` plays "CueSpinFade", the backdrop `blackRect` plays
// "ChangeAlpha" and starts taking presses) when the match allows it.
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Animator;
}

namespace shot {

class SpinButtonBase : public platform::Component {
 public:
  platform::Ref<platform::GameObject> bigCueSpin;  // scene
  platform::Ref<platform::GameObject> blackRect;   // scene
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::Animator> anim2;

  void Start() override;
  void OnMouseDown() override;
  void Open();

 protected:
  virtual bool MayOpen() { return true; }
};

}  // namespace shot

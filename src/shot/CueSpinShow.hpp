#pragma once
// The small spin button of the match against the computer: a press opens the spin picker, but
// only while the human seat holds the turn. `bigCueSpin` and `blackRect` carry the Animators.
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Animator;
}

namespace shot {

class CueSpinShow : public platform::Component {
 public:
  platform::Ref<platform::GameObject> bigCueSpin;  // scene
  platform::Ref<platform::GameObject> blackRect;   // scene
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::Animator> anim2;

  void Start() override;
  void OnMouseDown() override;
  // Plays the opening states; the press handler calls it when the human may spin.
  void Open();
};

}  // namespace shot

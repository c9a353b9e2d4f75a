#pragma once
// CueController2 (an inherited name; there is no first one): an on-screen joystick for either
// match, beside its power slider. The knob follows the pointer inside its base, and letting go
// fires the local player's shot through the scene's power slider component, then recentres the
// knob.
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {
class Image;
}

namespace shot {

class CueController2 : public platform::Component {
 public:
  platform::Ref<platform::Image> jsContainer;  // scene: the base area
  platform::Ref<platform::Image> joystick;     // scene: the knob
  platform::Vec3 InputDirection{0.0f};

  void OnPointerDown(const platform::PointerEventData& event) override;
  void OnDrag(const platform::PointerEventData& event) override;
  void OnPointerUp(const platform::PointerEventData& event) override;
};

}  // namespace shot

#pragma once
// On the aiming aids that float over the cloth (the ghost ball, the guide line's box): their
// volumes are what the pointer's ray meets first, so a press on them would never reach the table
// and aiming could not start there. This hands the press, and its release, to the solid object
// under the pointer (the cloth or a ball).
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace shot {

class PressThrough : public platform::Component {
 public:
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  platform::GameObject* SolidBelowPointer() const;

  platform::Ref<platform::GameObject> pressed;
};

}  // namespace shot

#pragma once
// The dark backdrop behind the open spin picker: its box collider catches presses meant for the
// table behind it while enabled.
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class BoxCollider;
}

namespace shot {

class CueSpinBackgroundController : public platform::Component {
 public:
  platform::Ref<platform::BoxCollider> coll;

  void Start() override;
  void enableCollider();
  void disableCollider();
};

}  // namespace shot

#pragma once
// The small spin button's dot: it sits where the big spin pad's dot sits, scaled down to the small
// ball, so the chosen spin shows on the match screen while the pad is closed.
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace shot {

class SpinDotMirror : public platform::Component {
 public:
  platform::Ref<platform::GameObject> source;  // scene: the big pad's dot
  float scale = 1.0f;                          // scene: small ball's size over the big one's

  void LateUpdate() override;
};

}  // namespace shot

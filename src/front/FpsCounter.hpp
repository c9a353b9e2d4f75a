#pragma once
// Shows the frame rate in the text field on this object: the frames counted in each second
// ("60 fps"), the frame that completes the second included.
#include "platform/core/Component.hpp"

namespace front {

class FpsCounter : public platform::Component {
 public:
  int fps = 0;
  float time = 0.0f;

  void Update() override;
};

}  // namespace front

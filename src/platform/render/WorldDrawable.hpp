#pragma once
// A component that draws itself into the world view. The renderer draws every active, enabled
// one by ascending sorting order (ties keep scene order), after the camera's background.
#include "platform/core/Component.hpp"

namespace platform {

class WorldView;

class WorldDrawable : public Component {
 public:
  int sortingOrder = 0;
  virtual void DrawWorld(WorldView& view) = 0;
};

}  // namespace platform

#pragma once
// Something that outlines itself when collider drawing is on (F3 or the flag): colliders,
// trigger volumes and anything else worth seeing while debugging.
#include "platform/render/WorldView.hpp"

namespace platform {

class DebugShapes {
 public:
  virtual ~DebugShapes() = default;
  virtual void DrawDebug(WorldView& view) = 0;
};

}  // namespace platform

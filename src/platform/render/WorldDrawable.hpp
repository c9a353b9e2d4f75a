#pragma once
// A component that draws itself into the world view. The renderer draws every active, enabled
// one by ascending sorting order (ties keep scene order), after the camera's background.
#include <cstdint>
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"

namespace platform {

class WorldView;

// What a drawable will draw this frame: the canvas box it may touch (canvas units) and a
// fingerprint of everything that decides its pixels, with the picture it draws held until the
// next frame is compared with this one.
struct WorldPiece {
  // The default box is empty: nothing drawn.
  Vec2 low{1e30f};
  Vec2 high{-1e30f};
  std::uint64_t key = 0;
  Picture picture;
};

class WorldDrawable : public Component {
 public:
  int sortingOrder = 0;
  virtual void DrawWorld(WorldView& view) = 0;
  // The renderer draws again only where pieces changed; a drawable that cannot say (the
  // default) has the whole frame drawn every time.
  virtual std::optional<WorldPiece> Describe(const WorldView& /*view*/) { return std::nullopt; }
};

}  // namespace platform

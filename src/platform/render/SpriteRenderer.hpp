#pragma once
// A picture lying in the table plane at its object's position, turned with the object's yaw and
// scaled by its world scale (x along the object's right, y along its forward axis).
#include "platform/core/VecMath.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/WorldDrawable.hpp"

namespace platform {

class SpriteRenderer : public WorldDrawable {
 public:
  Picture picture;
  Color color = Color::White();
  // World size at scale 1.
  Vec2 size{1.0f, 1.0f};
  // The point of the picture that sits on the object's position (0..1, from the left and bottom).
  Vec2 pivot{0.5f, 0.5f};
  bool flipX = false;
  bool flipY = false;

  void DrawWorld(WorldView& view) override;
  std::optional<WorldPiece> Describe(const WorldView& view) override;

 private:
  struct Placement {
    Vec2 origin, axisU, axisV;
    Color tint;
  };
  Placement PlacementIn(const WorldView& view) const;
};

}  // namespace platform

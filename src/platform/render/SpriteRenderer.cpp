/*
 * Places a picture on the screen as a parallelogram: one corner and two edge vectors. DrawWorld
 * paints that placement and Describe reports its bounds and key; both get it from PlacementIn, so
 * the reported area matches what is painted.
 */
#include "platform/render/SpriteRenderer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/DrawKey.hpp"
#include "platform/render/WorldView.hpp"

namespace platform {

SpriteRenderer::Placement SpriteRenderer::PlacementIn(const WorldView& view) const {
  const Transform& transform = GetTransform();
  Vec2 axisU = view.ScreenAxisX(transform) * size.x;
  // Picture rows run down the screen, against the object's forward axis.
  Vec2 axisV = -view.ScreenAxisZ(transform) * size.y;
  Color tint = color;
  tint.a *= Animator::AlphaFor(GetObject());
  const Vec2 anchor = view.ToScreen(transform.Position());
  // The pivot counts from the bottom but axisV starts at the top, hence 1 - y: pivot (0.5, 0) puts
  // the picture's bottom middle on the object.
  Vec2 origin = anchor - axisU * pivot.x - axisV * (1.0f - pivot.y);
  // Flipping starts from the opposite edge and reverses the axis, so the picture mirrors within
  // the same area.
  if (flipX) {
    origin += axisU;
    axisU = -axisU;
  }
  if (flipY) {
    origin += axisV;
    axisV = -axisV;
  }
  return {origin, axisU, axisV, tint};
}

void SpriteRenderer::DrawWorld(WorldView& view) {
  if (!picture) return;
  const Placement placed = PlacementIn(view);
  view.GetCanvas().DrawPictureAffine(picture, placed.origin, placed.axisU, placed.axisV, placed.tint);
}

std::optional<WorldPiece> SpriteRenderer::Describe(const WorldView& view) {
  // An empty piece rather than nullopt: nullopt would force the whole frame to be redrawn.
  if (!picture) return WorldPiece{};
  const Placement placed = PlacementIn(view);
  const Vec2 corners[3] = {placed.origin + placed.axisU, placed.origin + placed.axisV,
                           placed.origin + placed.axisU + placed.axisV};
  Vec2 low = placed.origin, high = placed.origin;
  for (Vec2 corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  DrawKey key;
  // The picture counts by address, so the piece also carries the picture itself to keep that
  // address taken.
  key.Add(picture.get()).Add(placed.origin).Add(placed.axisU).Add(placed.axisV).Add(placed.tint);
  return WorldPiece{low, high, key.Value(), picture};
}

}  // namespace platform

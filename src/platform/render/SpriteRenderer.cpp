#include "platform/render/SpriteRenderer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/WorldView.hpp"

namespace platform {

void SpriteRenderer::DrawWorld(WorldView& view) {
  if (!picture) return;
  const Transform& transform = GetTransform();
  Vec2 axisU = view.ScreenAxisX(transform) * size.x;
  // Picture rows run down the screen, against the object's forward axis.
  Vec2 axisV = -view.ScreenAxisZ(transform) * size.y;
  Color tint = color;
  tint.a *= Animator::AlphaFor(GetObject());
  const Vec2 anchor = view.ToScreen(transform.Position());
  Vec2 origin = anchor - axisU * pivot.x - axisV * (1.0f - pivot.y);
  if (flipX) {
    origin += axisU;
    axisU = -axisU;
  }
  if (flipY) {
    origin += axisV;
    axisV = -axisV;
  }
  view.GetCanvas().DrawPictureAffine(picture, origin, axisU, axisV, tint);
}

}  // namespace platform

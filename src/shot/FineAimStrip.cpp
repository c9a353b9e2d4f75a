#include "shot/FineAimStrip.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "shot/WhiteBallLauncherBase.hpp"

namespace shot {

void FineAimStrip::OnDrag(const platform::PointerEventData& data) {
  WhiteBallLauncherBase* launcher = Launcher();
  if (!launcher || data.delta.y == 0.0f) return;
  // Screen y runs down: a drag up is a negative delta and turns counter-clockwise.
  launcher->TurnAim(-data.delta.y * degreesPerPixel);
}

WhiteBallLauncherBase* FineAimStrip::Launcher() const { return GetScene().FindObjectOfType<WhiteBallLauncherBase>(); }

}  // namespace shot

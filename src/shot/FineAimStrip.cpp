#include "shot/FineAimStrip.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shot/WhiteBallLauncherBase.hpp"

namespace shot {

void FineAimStrip::OnDrag(const platform::PointerEventData& data) {
  WhiteBallLauncherBase* launcher = Launcher();
  if (!launcher || data.delta.y == 0.0f) return;
  // Screen y runs down: a drag up is a negative delta and turns counter-clockwise.
  launcher->TurnAim(-data.delta.y * degreesPerPixel);
  RollRibs(data);
}

// The ribs go with the finger, as the ridges of a wheel under it would, wrapping round a pitch.
void FineAimStrip::RollRibs(const platform::PointerEventData& data) {
  const auto* strip = GetObject().GetComponent<platform::RectTransform>();
  if (!strip || ribPitch <= 0.0f) return;
  const float travel = strip->ScreenToLocal(data.position).y - strip->ScreenToLocal(data.position - data.delta).y;
  roll = std::fmod(std::fmod(roll + travel, ribPitch) + ribPitch, ribPitch);
  for (std::size_t i = 0; i < ribs.size(); ++i) {
    platform::RectTransform* rib = ribs[i].Get();
    if (!rib) continue;
    const platform::Vec2 at = rib->AnchoredPosition();
    rib->SetAnchoredPosition({at.x, ribPitch * (static_cast<float>(i) + 0.5f) + roll});
  }
}

WhiteBallLauncherBase* FineAimStrip::Launcher() const { return GetScene().FindObjectOfType<WhiteBallLauncherBase>(); }

}  // namespace shot

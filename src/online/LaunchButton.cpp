#include "online/LaunchButton.hpp"

#include "online/GameManager.hpp"
#include "online/Table.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Slider.hpp"
#include "shot/PowerCurve.hpp"

namespace online {

void LaunchButton::LaunchBall() {
  const Table* table = GetScene().FindObjectOfType<Table>();
  WhiteBallLauncher* launcher = GetScene().FindObjectOfType<WhiteBallLauncher>();
  if (!table || !table->allBallsAreStill || !launcher) return;
  const auto* slider = GetObject().GetComponent<platform::Slider>();
  launcher->Launch(shot::PowerCurve::Speed(slider ? slider->Value() : 0.0f, GameManager::kMaxShotSpeed));
}

}  // namespace online

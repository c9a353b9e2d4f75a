/*
 * Turns the slider's value into a launch speed and hands it to the cue ball's launcher, also when
 * GameManager fires because the clock ran out.
 */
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
  // A missing slider counts as value 0, so the launch still goes ahead.
  const auto* slider = GetObject().GetComponent<platform::Slider>();
  launcher->Launch(SpeedFor(slider ? slider->Value() : 0.0f));
}

float LaunchButton::SpeedFor(float value) const { return shot::PowerCurve::Speed(value, GameManager::kMaxShotSpeed); }

}  // namespace online

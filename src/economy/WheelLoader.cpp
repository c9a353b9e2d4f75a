/*
 * Checks the wheel's shared keys at each press and either changes scene or shows the refusal; the
 * day is marked by Wheel::Pay, not here.
 */
#include "economy/WheelLoader.hpp"

#include "economy/RewardDay.hpp"
#include "economy/SavedData.hpp"
#include "platform/App.hpp"

namespace economy {

void WheelLoader::LoadWheel() {
  platform::App& app = GetApp();
  lastDay = SavedData::GetLastDayWheel(app.Store());
  if (!RewardDay::TakenToday(app.Store(), app.Date(), RewardDay::Wheel())) {
    app.Scenes().LoadScene(kWheelScene);
  } else if (errorUI) {
    errorUI->SetText(kRefusal);
  }
}

}  // namespace economy

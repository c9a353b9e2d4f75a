#include "economy/WheelLoader.hpp"

#include "economy/SavedData.hpp"
#include "platform/App.hpp"

namespace economy {

void WheelLoader::LoadWheel() {
  platform::App& app = GetApp();
  lastDay = SavedData::GetLastDayWheel(app.Store());
  if (app.Date().DayOfMonth() != lastDay) {
    app.Scenes().LoadScene(kWheelScene);
  } else if (errorUI) {
    errorUI->SetText(kRefusal);
  }
}

}  // namespace economy

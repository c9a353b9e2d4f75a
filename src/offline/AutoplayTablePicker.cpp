#include "offline/AutoplayTablePicker.hpp"

#include <string>

#include "economy/SavedData.hpp"
#include "offline/AutoplayPointer.hpp"
#include "offline/AutoplaySession.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/RectTransform.hpp"

namespace offline {

std::int32_t AutoplayTablePicker::ChooseWage(std::int32_t balance, std::size_t matchesPlayed) {
  if (balance >= 500 && matchesPlayed % 2 == 1) return 500;
  if (balance >= 100) return 100;
  return 0;
}

void AutoplayTablePicker::Start() { StartRoutine(PickTable()); }

platform::Routine AutoplayTablePicker::PickTable() {
  co_await platform::Wait{kPauseSeconds};
  platform::App& app = GetApp();
  while (AutoplayPointer::CloseAdCard(app)) co_await platform::Wait{kPauseSeconds};
  const AutoplaySession& session = app.Context().Get<AutoplaySession>();
  if (session.table && economy::SavedData::GetCoins(app.Store()) < *session.table)
    economy::SavedData::SaveCoins(app.Store(), *session.table);
  const std::int32_t wage =
      session.table ? *session.table : ChooseWage(economy::SavedData::GetCoins(app.Store()), session.reports.size());
  if (wage > 0) {
    Tap(wage);
  } else {
    app.Scenes().LoadScene(kMatchScene);
  }
}

void AutoplayTablePicker::Tap(std::int32_t wage) {
  const std::string name = "Play" + std::to_string(wage);
  platform::GameObject* button = GetScene().Find(name);
  const auto* rect = button ? button->GetComponent<platform::RectTransform>() : nullptr;
  if (!rect) {
    GetLog().Warning("Autoplay: no table button \"" + name + "\"; going straight to the match");
    GetApp().Scenes().LoadScene(kMatchScene);
    return;
  }
  AutoplayPointer::Tap(GetApp(), rect->ScreenBounds().Center());
}

}  // namespace offline

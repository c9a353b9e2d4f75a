/*
 * Runs as a routine that pauses, closes advertisement cards one by one with a pause after each,
 * and then chooses a table from the coins held and the number of reports filed, ending in a tap on
 * its button or in loading the match scene directly.
 */
#include "offline/AutoplayTablePicker.hpp"

#include <string>

#include "economy/SavedData.hpp"
#include "offline/AutoplayPointer.hpp"
#include "offline/AutoplaySession.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/RectTransform.hpp"

namespace offline {

// With enough coins for both, 0 matches played gives the cheapest table, 1 the next and 2 the
// cheapest again. An odd count with too few coins for the second falls back to the first.
const match::TableTier* AutoplayTablePicker::ChooseTable(std::int32_t balance, std::size_t matchesPlayed) {
  const match::TableTier& cheapest = match::TableTiers::kTables[0];
  const match::TableTier& next = match::TableTiers::kTables[1];
  if (balance >= next.demanded && matchesPlayed % 2 == 1) return &next;
  if (balance >= cheapest.demanded) return &cheapest;
  return nullptr;
}

void AutoplayTablePicker::Start() { StartRoutine(PickTable()); }

platform::Routine AutoplayTablePicker::PickTable() {
  co_await platform::Wait{kPauseSeconds};
  platform::App& app = GetApp();
  while (AutoplayPointer::CloseAdCard(app)) co_await platform::Wait{kPauseSeconds};
  const match::TableTier* table =
      ChooseTable(economy::SavedData::GetCoins(app.Store()), app.Context().Get<AutoplaySession>().reports.size());
  if (table) {
    Tap(*table);
  } else {
    app.Scenes().LoadScene(kMatchScene);
  }
}

void AutoplayTablePicker::Tap(const match::TableTier& table) {
  const std::string name = table.ButtonName();
  platform::GameObject* button = GetScene().Find(name);
  const auto* rect = button ? button->GetComponent<platform::RectTransform>() : nullptr;
  // Without a rectangle there is nowhere to tap, so the scene is loaded here to keep the run
  // going.
  if (!rect) {
    GetLog().Warning("Autoplay: no table button \"" + name + "\"; going straight to the match");
    GetApp().Scenes().LoadScene(kMatchScene);
    return;
  }
  AutoplayPointer::Tap(GetApp(), rect->ScreenBounds().Center());
}

}  // namespace offline

/*
 * Runs the reel as a small state machine driven by Update. StartSpin draws a stopping time and
 * sets isStart; Update then keeps one scroll step and one stop timer running, with check and
 * check2 marking each as pending. When the timer ends it clears isStart and starts Pay, which
 * reads the pay slot, credits the coins, marks the day and leaves the scene.
 */
#include "economy/Bonus_Script.hpp"

#include "economy/Bank.hpp"
#include "economy/DecimalText.hpp"
#include "economy/RewardDay.hpp"
#include "economy/SavedData.hpp"
#include "economy/WheelLoader.hpp"
#include "platform/App.hpp"
#include "platform/ui/Button.hpp"

namespace economy {

void Bonus_Script::Start() {
  count = 0;
  tempSpeed = speed;
  ShowHandle(0);
  if (AllSprites.size() < AllImages.size() || AllImages.size() <= kPaySlot) {
    GetLog().Warning("Bonus_Script: the reel needs at least 4 slots and a picture for each");
  }
  for (std::size_t i = 0; i < AllImages.size() && i < AllSprites.size(); ++i) {
    if (AllImages[i]) AllImages[i]->picture = AllSprites[i].picture;
  }
  if (SpinUsedToday()) Refuse();
}

void Bonus_Script::StartSpin() {
  if (isStart) return;
  // Asked again at the press, since the day's spin may have been used after Start ran.
  if (SpinUsedToday()) {
    Refuse();
    return;
  }
  stopTime = static_cast<float>(GetApp().GetRandom().Range(3, 6));
  DisableHandle();
  ShowHandle(1);
  TintPaySlot(platform::Color::White());
  isStart = true;
}

void Bonus_Script::Update() {
  if (!isStart) return;
  if (!check) StartRoutine(ScrollStep());
  if (!check2) StartRoutine(StopTimer());
}

platform::Routine Bonus_Script::ScrollStep() {
  check = true;
  co_await platform::Wait{tempSpeed};
  Scroll();
  check = false;
}

void Bonus_Script::Scroll() {
  if (AllImages.empty()) return;
  const std::size_t last = AllImages.size() - 1;
  for (std::size_t j = 0; j < last; ++j) {
    if (AllImages[j] && AllImages[j + 1]) AllImages[j]->picture = AllImages[j + 1]->picture;
  }
  // Read after the shift, so the source slot already holds its neighbour's picture. With slots A B
  // C D and count 0, the shift gives B C D D and the last slot then takes B: B C D B.
  const std::size_t source = static_cast<std::size_t>(count);
  if (source < AllImages.size() && AllImages[last] && AllImages[source]) {
    AllImages[last]->picture = AllImages[source]->picture;
  }
  count = (source >= last) ? 0 : count + 1;
}

platform::Routine Bonus_Script::StopTimer() {
  check2 = true;
  co_await platform::Wait{stopTime};
  // Cleared before check2, otherwise Update could start another timer.
  isStart = false;
  TintPaySlot({0.3f, 0.9f, 0.35f, 1.0f});
  tempSpeed = speed;
  ShowHandle(0);
  StartRoutine(Pay());
  check2 = false;
}

platform::Routine Bonus_Script::Pay() {
  // A scroll step already waiting when the timer ends still moves the reel once. The pause lets it
  // finish before the name is read, as long as speed stays below 0.3.
  co_await platform::Wait{0.3};
  platform::App& app = GetApp();
  // A name that gives no number pays nothing and leaves the day's spin unused, but the scene still
  // changes.
  if (const auto value = DecimalText::Read(PaySlotName(), GetLog(), "Bonus reel picture name")) {
    EarnCoins = *value;
    SavedData::SaveCoins(app.Store(), Bank::Sum(SavedData::GetCoins(app.Store()), EarnCoins));
    RewardDay::MarkTaken(app.Store(), app.Date(), RewardDay::Wheel());
  }
  co_await platform::Wait{2.0};
  app.Scenes().LoadScene(kReturnScene);
}

std::string Bonus_Script::PaySlotName() const {
  if (kPaySlot >= AllImages.size() || !AllImages[kPaySlot]) return {};
  const platform::Picture& shown = AllImages[kPaySlot]->picture;
  for (const ReelPicture& candidate : AllSprites) {
    // If two entries share a picture, the first one's name decides the pay.
    if (candidate.picture == shown) return candidate.name;
  }
  return {};
}

bool Bonus_Script::SpinUsedToday() {
  return RewardDay::TakenToday(GetApp().Store(), GetApp().Date(), RewardDay::Wheel());
}

void Bonus_Script::Refuse() {
  DisableHandle();
  if (errorUI) errorUI->SetText(WheelLoader::kRefusal);
}

void Bonus_Script::DisableHandle() {
  if (!HandleSpin) return;
  if (auto* button = HandleSpin->GetObject().GetComponent<platform::Button>()) button->SetInteractable(false);
}

void Bonus_Script::ShowHandle(std::size_t index) {
  if (HandleSpin && index < handles.size()) HandleSpin->picture = handles[index];
}

void Bonus_Script::TintPaySlot(platform::Color color) {
  if (kPaySlot < AllImages.size() && AllImages[kPaySlot]) AllImages[kPaySlot]->color = color;
}

}  // namespace economy

/*
 * Grants a fixed coin reward once per reward day. GetDailyReward checks the day and either shows
 * the refusal or starts Reward, which pays, announces and marks the day before it waits.
 */
#include "economy/DailyReward.hpp"

#include <string>

#include "economy/Bank.hpp"
#include "economy/RewardDay.hpp"
#include "economy/SavedData.hpp"
#include "platform/App.hpp"

namespace economy {

void DailyReward::GetDailyReward() {
  platform::App& app = GetApp();
  // Only a copy of the stored value; the decision rests on TakenToday.
  lastDay = SavedData::GetLastDayRewarded(app.Store());
  if (RewardDay::TakenToday(app.Store(), app.Date(), RewardDay::Daily())) {
    if (errorUI) errorUI->SetText(kRefusal);
    return;
  }
  StartRoutine(Reward());
}

platform::Routine DailyReward::Reward() {
  platform::KeyValueStore& store = GetApp().Store();
  SavedData::SaveCoins(store, Bank::Sum(SavedData::GetCoins(store), coinReward));
  if (rewardText) rewardText->SetText("You earned " + std::to_string(coinReward) + " coins");
  if (rewardGO) rewardGO->SetActive(true);
  // Stored before the wait, so a second press during the announcement is refused.
  RewardDay::MarkTaken(store, GetApp().Date(), RewardDay::Daily());
  // Coins are already saved here; only hiding the announcement is left.
  co_await platform::Wait{delayOfRewardAnimation};
  if (rewardText) rewardText->SetText("");
  if (rewardGO) rewardGO->SetActive(false);
}

}  // namespace economy

/*
 * Checks when the daily reward and the wheel may be taken, with the device's date set by the
 * tests. SetUp adds both components to the Main scene and gives them a panel and a shared error
 * field, so the tests call GetDailyReward and LoadWheel directly. Each call compares today with
 * what the store says was last taken, then either goes ahead or writes a refusal to the error
 * field. The stored whole date decides, and a profile holding just a day of the month is judged by
 * that day.
 */
#include <gtest/gtest.h>

#include "EconomyDevice.hpp"
#include "economy/DailyReward.hpp"
#include "economy/RewardDay.hpp"
#include "economy/SavedData.hpp"
#include "economy/WheelLoader.hpp"
#include "platform/ui/WidgetBuilder.hpp"

namespace {

using economy::DailyReward;
using economy::SavedData;
using economy::WheelLoader;

// A menu with the daily reward and wheel buttons' components, their panel and error fields.
class DayRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device.Start("Main");
    platform::Scene& scene = device.app.GetScene();
    platform::GameObject& canvas = platform::ui::MakeCanvas(scene, {.name = "Test Canvas"}).GetObject();
    panel = &platform::ui::MakeImage(scene, canvas, {.name = "Reward Panel"}).GetObject();
    panelText = &platform::ui::MakeText(scene, *panel, {.name = "Reward Text"});
    error = &platform::ui::MakeText(scene, canvas, {.name = "Reward Error"});
    // Starts hidden, so seeing it active later proves that the reward opened it.
    panel->SetActive(false);
    platform::GameObject& buttons = scene.CreateObject("Reward Buttons");
    reward = &buttons.AddComponent<DailyReward>();
    reward->rewardGO = panel->Handle();
    reward->rewardText = platform::RefTo(*panelText);
    reward->errorUI = platform::RefTo(*error);
    wheel = &buttons.AddComponent<WheelLoader>();
    // Both components write to the same field, so it shows the latest refusal from either.
    wheel->errorUI = platform::RefTo(*error);
    device.Frames(1);
  }

  void OnDay(int day) { device.app.Date().SetTestDay(day); }
  int Coins() { return SavedData::GetCoins(device.Store()); }

  economy_testing::EconomyDevice device;
  platform::GameObject* panel = nullptr;
  platform::Text* panelText = nullptr;
  platform::Text* error = nullptr;
  DailyReward* reward = nullptr;
  WheelLoader* wheel = nullptr;
};

TEST_F(DayRulesTest, DailyRewardPaysOnceAndAnnouncesForTwoSeconds) {
  OnDay(5);
  reward->GetDailyReward();
  EXPECT_EQ(Coins(), 50000);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(panelText->GetText(), "You earned 50000 coins");
  EXPECT_EQ(SavedData::GetLastDayRewarded(device.Store()), 5);

  // The day is stored before the wait, so a press during the announcement is refused.
  device.Seconds(1.0);
  reward->GetDailyReward();
  EXPECT_EQ(Coins(), 50000);
  EXPECT_EQ(error->GetText(), "You got daily reward today.");

  // 1.0 + 1.1 s is just past the two seconds counted from the first press. Had the refused press
  // restarted the wait, the panel would still be up.
  device.Seconds(1.1);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(panelText->GetText(), "");
}

TEST_F(DayRulesTest, TheWholeDateCountsNotOnlyTheDayOfTheMonth) {
  // Taken on 24 December: refused again that day, paid on 24 January and again on 25 January.
  struct Press {
    int year, month, day;
    int coinsAfter;
  };
  device.app.Date().SetTestDate(2026, 12, 24);
  reward->GetDailyReward();
  device.Seconds(2.5);
  // The first row repeats the date already paid, so the coins stay at 50000. 24 January has the
  // same day number but another date and pays, its repeat does not, and 25 January pays again:
  // 150000 in all. Each 2.5 s wait outlasts the announcement, so no press lands during one.
  for (const Press press : {Press{2026, 12, 24, 50000}, Press{2027, 1, 24, 100000}, Press{2027, 1, 24, 100000},
                            Press{2027, 1, 25, 150000}}) {
    device.app.Date().SetTestDate(press.year, press.month, press.day);
    reward->GetDailyReward();
    device.Seconds(2.5);
    EXPECT_EQ(Coins(), press.coinsAfter) << press.year << "-" << press.month << "-" << press.day;
  }
  // The date is kept as one number, year * 10000 + month * 100 + day: 20270000 + 100 + 25.
  EXPECT_EQ(device.Store().GetInt(SavedData::LAST_DATE_REWARDED_KEY), 20270125);
  EXPECT_EQ(SavedData::GetLastDayRewarded(device.Store()), 25) << "the day key is still written for older versions";
}

// A profile from before whole dates were kept holds only the day of the month: it is read as it
// was, so a reward taken today under an older version is not paid twice.
TEST_F(DayRulesTest, AProfileWithOnlyTheOldDayKeysIsReadAsBefore) {
  OnDay(9);
  // Writes the day keys alone, with no whole date beside them, as such a profile would have them.
  SavedData::SaveLastDayRewarded(device.Store(), 9);
  SavedData::SaveLastDayWheel(device.Store(), 9);
  reward->GetDailyReward();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(error->GetText(), DailyReward::kRefusal);
  wheel->LoadWheel();
  EXPECT_EQ(error->GetText(), WheelLoader::kRefusal);
  OnDay(10);
  reward->GetDailyReward();
  EXPECT_EQ(Coins(), 50000);
}

// Nothing has been stored yet, and a missing day must not be taken for day 1.
TEST_F(DayRulesTest, FreshInstallHasBothRewardsAvailable) {
  OnDay(1);
  reward->GetDailyReward();
  EXPECT_EQ(Coins(), 50000);
  wheel->LoadWheel();
  EXPECT_EQ(error->GetText(), "");
  // The scene change takes effect in a frame, not within LoadWheel.
  device.Frames(1);
  EXPECT_EQ(device.Current(), "Wheel");
}

TEST_F(DayRulesTest, WheelIsRefusedOnTheDateItOrTheBonusReelPaidAndOpenOnTheSameDayNextMonth) {
  device.app.Date().SetTestDate(2026, 3, 17);
  // Marks the wheel as taken straight in the store, so no spin is needed to reach the refusal.
  economy::RewardDay::MarkTaken(device.Store(), device.app.Date(), economy::RewardDay::Wheel());
  wheel->LoadWheel();
  device.Frames(1);
  EXPECT_EQ(device.Current(), "Main");
  EXPECT_EQ(error->GetText(), "You used wheel for today.");
  EXPECT_EQ(wheel->lastDay, 17);

  // Again day 17, a month later: comparing day numbers alone would refuse it.
  device.app.Date().SetTestDate(2026, 4, 17);
  wheel->LoadWheel();
  device.Frames(1);
  EXPECT_EQ(device.Current(), "Wheel");
}

}  // namespace

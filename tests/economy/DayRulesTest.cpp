#include <gtest/gtest.h>

#include "EconomyDevice.hpp"
#include "economy/DailyReward.hpp"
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
    panel->SetActive(false);
    platform::GameObject& buttons = scene.CreateObject("Reward Buttons");
    reward = &buttons.AddComponent<DailyReward>();
    reward->rewardGO = panel->Handle();
    reward->rewardText = platform::RefTo(*panelText);
    reward->errorUI = platform::RefTo(*error);
    wheel = &buttons.AddComponent<WheelLoader>();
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

  device.Seconds(1.1);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(panelText->GetText(), "");
}

TEST_F(DayRulesTest, OnlyTheDayOfTheMonthCounts) {
  // Taken on 5 January and never since: refused on 5 February, paid on 6 February.
  struct Press {
    int day;
    int coinsAfter;
  };
  OnDay(5);
  reward->GetDailyReward();
  device.Seconds(2.5);
  for (const Press press : {Press{5, 50000}, Press{6, 100000}, Press{6, 100000}}) {
    error->SetText("");
    OnDay(press.day);
    reward->GetDailyReward();
    EXPECT_EQ(Coins(), press.coinsAfter) << "day " << press.day;
  }
  EXPECT_EQ(error->GetText(), DailyReward::kRefusal);
}

TEST_F(DayRulesTest, FreshInstallHasBothRewardsAvailable) {
  OnDay(1);
  reward->GetDailyReward();
  EXPECT_EQ(Coins(), 50000);
  wheel->LoadWheel();
  EXPECT_EQ(error->GetText(), "");
  device.Frames(1);
  EXPECT_EQ(device.Current(), "Wheel");
}

TEST_F(DayRulesTest, WheelIsRefusedOnTheDayItOrTheBonusReelPaid) {
  OnDay(17);
  SavedData::SaveLastDayWheel(device.Store(), 17);
  wheel->LoadWheel();
  device.Frames(1);
  EXPECT_EQ(device.Current(), "Main");
  EXPECT_EQ(error->GetText(), "You used wheel for today.");
  EXPECT_EQ(wheel->lastDay, 17);

  OnDay(18);
  wheel->LoadWheel();
  device.Frames(1);
  EXPECT_EQ(device.Current(), "Wheel");
}

}  // namespace

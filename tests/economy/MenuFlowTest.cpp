// The rewards, the shop and the avatar choice as a player reaches them from the main menu.
#include <gtest/gtest.h>

#include "EconomyDevice.hpp"
#include "economy/SavedData.hpp"
#include "offline/PlayerPropertiesAI.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"

namespace {

using economy::SavedData;

class MenuFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Right after a first login.
    SavedData::SaveCoins(device.Store(), 1200);
    SavedData::SaveCue_1_Status(device.Store(), 3);
    SavedData::SaveFirstLogin(device.Store(), 1);
    // A fixed day makes both once-a-day rewards independent of the machine's date, and keeps the
    // second claim on the same day as the first.
    device.app.Date().SetTestDay(5);
    device.Start("Main");
  }
  void Press(const std::string& button) {
    device.Get<platform::Button>(button).Click();
    device.Frames(2);
  }
  int Coins() { return SavedData::GetCoins(device.Store()); }
  platform::Picture Picture(const std::string& name) { return device.app.GetRenderer().Pictures().Get(name); }

  economy_testing::EconomyDevice device;
};

TEST_F(MenuFlowTest, DailyRewardThenTheWheelOncePerDay) {
  Press("Daily Reward");
  // 1200 + 50000 = 51200; the second press below must add nothing.
  EXPECT_EQ(Coins(), 51200);
  Press("Daily Reward");
  EXPECT_EQ(Coins(), 51200);
  EXPECT_EQ(device.Get<platform::Text>("Reward Info").GetText(), "You got daily reward today.");

  Press("Wheel");
  ASSERT_EQ(device.Current(), "Wheel");
  // Covers the spin of about 20 s and the roughly 4 s in which the prize is shown before the wheel
  // returns to the menu.
  device.Seconds(25.0);
  ASSERT_EQ(device.Current(), "Main");
  // The amount depends on where the wheel stops, so the test asks just for a gain.
  EXPECT_GT(Coins(), 51200);
  Press("Wheel");
  // The second visit is refused on the menu itself: the wheel scene is not entered and a message
  // explains why.
  EXPECT_EQ(device.Current(), "Main");
  EXPECT_EQ(device.Get<platform::Text>("Reward Info").GetText(), "You used wheel for today.");
}

TEST_F(MenuFlowTest, TheCueBoughtAndChosenAndTheAvatarChosenShowInTheOfflineMatch) {
  SavedData::SaveCoins(device.Store(), 20000);
  Press("Cue Shop");
  ASSERT_EQ(device.Current(), "Cue Shop Scene");
  Press("Buy Cue 2");
  Press("Confirm");
  EXPECT_EQ(Coins(), 10000);
  // The purchase left the cue owned but not in use; this press chooses it.
  Press("Buy Cue 2");
  EXPECT_EQ(device.LabelOf("Buy Cue 2"), "In Use");
  Press("Back");
  ASSERT_EQ(device.Current(), "Main");

  Press("Avatar");
  ASSERT_EQ(device.Current(), "Avatar Scene");
  Press("Avatar 6");
  ASSERT_EQ(device.Current(), "Main");
  // Looked up afresh after the return to Main, as objects from the earlier visit belong to a scene
  // that has been left.
  platform::GameObject* card = device.app.GetScene().FindWithTag("Avatar Display");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetComponent<platform::Image>()->picture, Picture("Avatar6")) << "the menu's player card";

  device.Start("AI");
  EXPECT_EQ(device.Get<platform::SpriteRenderer>("Cue Sprite").picture, Picture("Cue2"));
  bool shown = false;
  for (auto* panel : device.app.GetScene().FindObjectsOfType<offline::PlayerPropertiesAI>(true)) {
    // One matching panel is enough, since the opponent's may show another avatar. A panel without
    // an avatar image is passed over before its picture is read.
    shown = shown || (panel->avatar && panel->avatar->picture == Picture("Avatar6"));
  }
  EXPECT_TRUE(shown) << "the player's panel shows the chosen avatar";
}

}  // namespace

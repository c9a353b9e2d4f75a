/*
 * Plays the cue shop through its buttons and checks labels, stored statuses and the balance
 * together. A cue's status is 0 while it is for sale, 2 once owned and 3 when in use, shown as
 * Buy, Choose and In Use. Pressing a cue for sale opens a question, and coins and status change on
 * Confirm; pressing an owned cue puts it in use at once. The tests press, let a frame pass, then
 * read the result from the labels and the store.
 */
#include <gtest/gtest.h>

#include <string>

#include "EconomyDevice.hpp"
#include "economy/BuyButton.hpp"
#include "economy/SavedData.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"

namespace {

using economy::SavedData;

// Has to equal the price on the second cue's card, since tests set balances exactly at it and one
// coin below.
constexpr int kCue2Price = 10000;

// The shop right after a first login: cue 1 in use, the others never set.
class CueShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedData::SaveCue_1_Status(device.Store(), 3);
    device.Start("Cue Shop Scene");
  }
  std::string Label(int cue) { return device.LabelOf("Buy Cue " + std::to_string(cue)); }
  std::string Labels() { return Label(1) + "|" + Label(2) + "|" + Label(3); }
  void Press(int cue) {
    device.Get<platform::Button>("Buy Cue " + std::to_string(cue)).Click();
    device.Frames(1);
  }
  bool Asking() { return device.Find("Confirmation").ActiveSelf(); }
  void Answer(const std::string& button) {
    device.Get<platform::Button>(button).Click();
    device.Frames(1);
  }
  // For a cue whose price the balance covers; otherwise no question opens for Confirm to answer.
  // The cue ends up owned, not in use.
  void Buy(int cue) {
    Press(cue);
    Answer("Confirm");
  }
  int Status(int cue) { return economy::BuyButton::Status(device.Store(), cue); }
  int Coins() { return SavedData::GetCoins(device.Store()); }

  economy_testing::EconomyDevice device;
};

TEST_F(CueShopTest, AfterTheFirstLoginCueOneIsInUseAndTheOthersAreForSale) {
  EXPECT_EQ(Labels(), "In Use|Buy|Buy");
  const platform::Picture blue = device.app.GetRenderer().Pictures().Get("ButtonBlue");
  const platform::Picture green = device.app.GetRenderer().Pictures().Get("ButtonGreen");
  EXPECT_EQ(device.Get<platform::Image>("Buy Cue 1").picture, blue);
  EXPECT_EQ(device.Get<platform::Image>("Buy Cue 2").picture, green);
  EXPECT_EQ(device.Get<platform::Text>("Price").GetText(), "500") << "prices are plain numbers";
}

TEST_F(CueShopTest, BuyingTakesThePriceAndChoosingLeavesExactlyOneInUse) {
  SavedData::SaveCoins(device.Store(), kCue2Price);
  Buy(2);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Labels(), "In Use|Choose|Buy") << "buying does not put the cue in use";
  EXPECT_EQ(device.Get<platform::Image>("Buy Cue 2").picture, device.app.GetRenderer().Pictures().Get("ButtonAqua"));

  Press(2);
  EXPECT_EQ(Labels(), "Choose|In Use|Buy");
  Press(2);
  EXPECT_EQ(Labels(), "Choose|In Use|Buy") << "pressing the cue in use does nothing";
  EXPECT_EQ(Coins(), 0);

  // Marks cue 3 as owned without buying it. The frame lets its button pick up the new status, so
  // the press chooses the cue instead of asking to buy it.
  SavedData::SaveCue_3_Status(device.Store(), 2);
  device.Frames(1);
  Press(3);
  EXPECT_EQ(Labels(), "Choose|Choose|In Use");
  // The cue that was in use must drop back to 2 when another takes 3; a status left at 3 would
  // make the sum 8.
  EXPECT_EQ(Status(1) + Status(2) + Status(3), 2 + 2 + 3);
}

// Nothing is bought before the answer: the question names the cue and its price, Cancel leaves
// the balance and the cue as they were, and a balance spent meanwhile refuses the confirmation.
TEST_F(CueShopTest, APurchaseIsMadeOnlyOnConfirmation) {
  SavedData::SaveCoins(device.Store(), 30000);
  Press(2);
  ASSERT_TRUE(Asking());
  EXPECT_EQ(device.Find("Confirmation").FindDescendant("Question")->GetComponent<platform::Text>()->GetText(),
            "Buy Emerald Pro for 10000 coins?");
  EXPECT_EQ(Coins(), 30000) << "asking takes nothing";
  EXPECT_EQ(Status(2), 0);
  Answer("Cancel");
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Coins(), 30000);
  EXPECT_EQ(Labels(), "In Use|Buy|Buy");

  Press(3);
  // Cue 3 costs 25000, so the question opened with enough coins, and the balance is now one short.
  // Confirm has to check it again rather than rely on the check made at the press.
  SavedData::SaveCoins(device.Store(), 24999);
  Answer("Confirm");
  EXPECT_EQ(Coins(), 24999) << "the balance no longer covers the price";
  EXPECT_EQ(Status(3), 0);

  SavedData::SaveCoins(device.Store(), 30000);
  Buy(3);
  // 30000 - 25000 = 5000: the refused attempt before it took nothing.
  EXPECT_EQ(Coins(), 5000);
  EXPECT_EQ(Labels(), "In Use|Buy|Choose");
}

TEST_F(CueShopTest, ABalanceBelowThePriceBuysNothing) {
  SavedData::SaveCoins(device.Store(), kCue2Price - 1);
  Press(2);
  EXPECT_FALSE(Asking()) << "nothing to confirm";
  EXPECT_EQ(Coins(), kCue2Price - 1);
  EXPECT_EQ(Status(2), 0);
  EXPECT_EQ(Labels(), "In Use|Buy|Buy");
}

TEST_F(CueShopTest, APriceThatIsNotANumberBuysNothing) {
  SavedData::SaveCoins(device.Store(), 50000);
  // The charge comes from the text on the card. "10k" starts with digits, so a parser that stopped
  // at the first letter would sell the cue for 10 coins; the whole text has to be a number.
  device.Find("Cue Card 2").FindChild("Price")->GetComponent<platform::Text>()->SetText("10k");
  Press(2);
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Coins(), 50000);
  EXPECT_EQ(Status(2), 0);
}

TEST_F(CueShopTest, TheCueChosenHereIsTheMatchCue) {
  SavedData::SaveCoins(device.Store(), kCue2Price);
  Buy(2);
  // The first press and Confirm bought the cue; this second press puts it in use.
  Press(2);
  device.Get<platform::Button>("Back").Click();
  device.Frames(1);
  EXPECT_EQ(device.Current(), "Main");
  // The match scene is told nothing about the shop, so the choice has to reach it through the
  // store.
  device.Start("AI");
  EXPECT_EQ(device.Get<platform::SpriteRenderer>("Cue Sprite").picture,
            device.app.GetRenderer().Pictures().Get("Cue2"));
}

}  // namespace

/*
 * Checks that coin changes made through Bank and values written through SavedData land in one
 * key-value store and stay in range. The fixture gives each test its own app with two Bank
 * components, so a change through one can be read back through the store or SavedData. The last
 * test skips Bank and pins the literal keys, because renaming one would orphan what players have
 * already saved.
 */
#include <gtest/gtest.h>

#include <limits>

#include "economy/Bank.hpp"
#include "economy/SavedData.hpp"
#include "platform/App.hpp"
#include "support/TestDevice.hpp"

namespace {

using economy::Bank;
using economy::SavedData;

class BankTest : public ::testing::Test {
 protected:
  platform::App app{testing_support::QuietConfig()};
  Bank& bank = app.GetScene().CreateObject("Bank").AddComponent<Bank>();
  Bank& otherBank = app.GetScene().CreateObject("Other Bank").AddComponent<Bank>();
};

TEST_F(BankTest, EveryInstanceMovesTheSameStoredBalance) {
  EXPECT_EQ(SavedData::GetCoins(app.Store()), 0);
  bank.AddCoins(1200);
  otherBank.RemoveCoins(200);
  EXPECT_EQ(app.Store().GetInt("COINS"), 1000);
}

// A bot with too little money for any table went straight to a match and down to -7,500.
TEST_F(BankTest, NoChargeTakesTheBalanceBelowZero) {
  struct Case {
    std::int32_t balance;
    std::int32_t charge;
    bool taken;
  };
  // Spending the exact balance is allowed (100 from 100 leaves 0), one coin more is refused, and a
  // balance already at -300 refuses a charge without being reset to 0.
  for (const Case c : {Case{100, 100, true}, Case{100, 101, false}, Case{0, 25, false}, Case{-300, 100, false},
                       Case{5000, 1000, true}}) {
    SavedData::SaveCoins(app.Store(), c.balance);
    EXPECT_EQ(bank.RemoveCoins(c.charge), c.taken) << c.charge << " from " << c.balance;
    EXPECT_EQ(SavedData::GetCoins(app.Store()), c.taken ? c.balance - c.charge : c.balance)
        << "a refused charge leaves the balance as it is";
  }
}

TEST_F(BankTest, BalanceIsHeldAtTheEdgesOfItsRange) {
  SavedData::SaveCoins(app.Store(), std::numeric_limits<std::int32_t>::max() - 10);
  // Only 10 below the top of the range, so a plain 32-bit sum would overflow; the balance stops at
  // the maximum.
  bank.AddCoins(50000);
  EXPECT_EQ(SavedData::GetCoins(app.Store()), std::numeric_limits<std::int32_t>::max());
  SavedData::SaveCoins(app.Store(), std::numeric_limits<std::int32_t>::min() + 1);
  // Removing a negative amount adds: -2147483647 + 2147483648 = 1. The charge cannot be negated in
  // 32 bits, so the sum needs a wider type.
  bank.RemoveCoins(std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(SavedData::GetCoins(app.Store()), 1);
}

TEST(SavedDataTest, EachAccessorUsesItsKeyUnchanged) {
  platform::App app(testing_support::QuietConfig());
  platform::KeyValueStore& store = app.Store();
  SavedData::SaveUsername(store, "Ann");
  SavedData::SaveFirstLogin(store, 1);
  SavedData::SaveCue_1_Status(store, 3);
  SavedData::SaveCue_2_Status(store, 2);
  SavedData::SaveCue_3_Status(store, 7);  // no range check
  SavedData::SaveLastDayWheel(store, 5);
  SavedData::SaveLastDayRewarded(store, 31);
  SavedData::SaveAvatar(store, -1);
  EXPECT_EQ(store.GetString("USERNAME"), "Ann");
  EXPECT_EQ(store.GetInt("FIRST_LOGIN"), 1);
  EXPECT_EQ(store.GetInt("CUE_1_STATUS"), 3);
  EXPECT_EQ(store.GetInt("CUE_2_STATUS"), 2);
  EXPECT_EQ(SavedData::GetCue_3_Status(store), 7);
  EXPECT_EQ(store.GetInt("LAST_DAY_WHEEL_REWARDED"), 5);
  EXPECT_EQ(store.GetInt("LAST_DAY_REWARDED"), 31);
  EXPECT_EQ(SavedData::GetAvatar(store), -1);
}

}  // namespace

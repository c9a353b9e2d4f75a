// The device's ledger of unsettled matches: the fee and the mark go together, the payment and the
// removal go together, and each match settles once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "economy/SavedData.hpp"
#include "online/MatchLedger.hpp"
#include "platform/App.hpp"
#include "support/FaultyVfs.hpp"
#include "support/TestDevice.hpp"

namespace {

namespace fs = std::filesystem;
using online::MatchLedger;
using platform::SettleResult;

const std::string kToken = "00112233445566778899aabbccddeeff";
// With these numbers a charged match leaves 900 coins; a win then makes 1100, a loss keeps 900 and
// a void gives back 1000.
constexpr std::int32_t kStart = 1000;
constexpr std::int32_t kFee = 100;
constexpr std::int32_t kPrize = 200;

std::int32_t Coins(platform::App& app) { return economy::SavedData::GetCoins(app.Store()); }

TEST(MatchLedger, EachResultPaysWhatItShouldOnceAndPendingWaits) {
  struct Case {
    SettleResult result;
    std::int32_t coins;
  };
  // Each result gets an app and a ledger of its own, so no mark is carried into the next round.
  for (const Case& c : {Case{SettleResult::Won, kStart - kFee + kPrize}, Case{SettleResult::Lost, kStart - kFee},
                        Case{SettleResult::Void, kStart}}) {
    platform::App app(testing_support::QuietConfig());
    economy::SavedData::SaveCoins(app.Store(), kStart);
    MatchLedger& ledger = MatchLedger::Of(app);
    ASSERT_TRUE(ledger.Charge({.seatToken = kToken, .fee = kFee, .prize = kPrize}));
    EXPECT_FALSE(ledger.Charge({.seatToken = kToken, .fee = kFee, .prize = kPrize})) << "one fee a seat";
    EXPECT_EQ(Coins(app), kStart - kFee);
    ledger.Settle(kToken, SettleResult::Pending);
    EXPECT_EQ(ledger.Unsettled(), std::vector<std::string>{kToken}) << "pending is asked again later";
    ledger.Settle(kToken, c.result);
    ledger.Settle(kToken, c.result);
    // The hardest check for a loss or a void: had the mark outlived its settlement, this win would
    // add 200 coins.
    ledger.Settle(kToken, SettleResult::Won);
    EXPECT_EQ(Coins(app), c.coins) << static_cast<int>(c.result);
    EXPECT_TRUE(ledger.Unsettled().empty());
  }
}

TEST(MatchLedger, AShortBalanceOrAnUnreadableEntryTakesAndPaysNothing) {
  platform::App app(testing_support::QuietConfig());
  // One coin short of the fee: the charge must fail whole, leaving both the 99 coins and the
  // ledger as they were.
  economy::SavedData::SaveCoins(app.Store(), kFee - 1);
  MatchLedger& ledger = MatchLedger::Of(app);
  EXPECT_FALSE(ledger.Charge({.seatToken = kToken, .fee = kFee, .prize = kPrize}));
  EXPECT_EQ(Coins(app), kFee - 1);
  // Overwrites the ledger's record with a line that has no fields and one with the right token but
  // a negative last number. Neither may count as an open match.
  app.Store().SetString(MatchLedger::kOpenMatchesKey, "broken\n" + kToken + " 100 -5\n");
  EXPECT_TRUE(ledger.Unsettled().empty());
  ledger.Settle(kToken, SettleResult::Won);
  EXPECT_EQ(Coins(app), kFee - 1);
}

// The process dies after each number of writes in turn while a win is settled: the file, read
// again, holds the open match with the old balance or the settled one with the prize, never one
// without the other.
TEST(MatchLedger, AKillNeverPartsTheMarkFromTheCoins) {
  const fs::path profile = fs::temp_directory_path() / ("breakshot-settle-kill-" + std::to_string(::getpid()));
  testing_support::FaultyVfs vfs;
  platform::AppConfig config = testing_support::QuietConfig();
  // The writes must go through the file for the faulty file layer to count and stop them.
  config.memoryStore = false;
  config.profileDir = profile.string();
  config.storeSettings = {
      .busyTimeoutMs = 20, .retryInterval = std::chrono::hours(1), .vfs = testing_support::FaultyVfs::kName};
  int before = 0;
  int after = 0;
  // Allows one write more each round, from none upwards, and ends with the first round whose file
  // reads as settled.
  for (int writes = 0; after == 0; ++writes) {
    ASSERT_LT(writes, 200) << "the settlement never reached the file";
    fs::remove_all(profile);
    vfs.SetFault(testing_support::FaultyVfs::Fault::None);
    {
      platform::App app(config);
      economy::SavedData::SaveCoins(app.Store(), kStart);
      ASSERT_TRUE(MatchLedger::Of(app).Charge({.seatToken = kToken, .fee = kFee, .prize = kPrize}));
      // The fee's own writes must be finished before `KillAfter` starts counting, so that only
      // those of the settlement are cut short.
      app.Store().WaitForWrites();
      vfs.KillAfter(writes);
      MatchLedger::Of(app).Settle(kToken, SettleResult::Won);
      app.Store().WaitForWrites();
    }
    // Has to be read before the next line clears the fault, and after the block above has closed
    // the app.
    const bool survived = vfs.CurrentFault() != testing_support::FaultyVfs::Fault::Killed;
    vfs.SetFault(testing_support::FaultyVfs::Fault::None);
    platform::App app(config);
    const std::int32_t coins = Coins(app);
    const bool open = !MatchLedger::Of(app).Unsettled().empty();
    if (open) {
      EXPECT_EQ(coins, kStart - kFee) << "killed after " << writes << " writes";
      ++before;
    } else {
      EXPECT_EQ(coins, kStart - kFee + kPrize) << "killed after " << writes << " writes";
      ++after;
    }
    EXPECT_FALSE(survived && open) << "a settlement that reached the file whole reads as settled";
  }
  // Without one round that still read as open, the loop would have shown nothing about a kill
  // before the commit.
  EXPECT_GT(before, 0) << "some kills came before the commit";
  fs::remove_all(profile);
}

}  // namespace

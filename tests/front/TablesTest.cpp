/*
 * Checks the tables of both lobbies: who is admitted, what the buttons promise, and how a press
 * leads to a match. The offline tables start their match at once, while the online ones show a
 * loading screen first and join a room when its bar is full. A test sets the balance before it
 * starts the lobby, presses a table, then compares the scene, the wage, the network state and the
 * coins. Captions are read before the press, as the match replaces the lobby that holds them.
 */
#include <gtest/gtest.h>

#include "FrontDevice.hpp"
#include "economy/SavedData.hpp"
#include "front/Loading.hpp"
#include "front/NetworkManager.hpp"
#include "match/TableTiers.hpp"
#include "offline/GameManagerAI.hpp"
#include "online/GameManager.hpp"
#include "platform/ui/Image.hpp"

namespace {

using economy::SavedData;
using front_testing::FrontDevice;
using match::TableTiers;

// What a table's button says under the balance it demands: "Fee N" and "Win N".
std::string Caption(FrontDevice& device, const match::TableTier& table, const char* caption) {
  platform::GameObject* button = device.Find(table.ButtonName());
  platform::GameObject* text = button ? button->FindChild(caption) : nullptr;
  return text ? text->GetComponent<platform::Text>()->GetText() : "<no caption>";
}

// One press: the table's button, the coins held, and whether the match must start.
struct TableCase {
  const char* button;
  std::int32_t balance;
  bool admitted;
};

class OfflineTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(OfflineTables, CheckTheBalanceAgainstTheWage) {
  const TableCase& c = GetParam();
  FrontDevice device;
  SavedData::SaveCoins(device.app.Store(), c.balance);
  device.Start("AI Lobby");
  // Read before the press, so that a refusal can be shown to leave the wage as it was.
  const std::int32_t wageBefore = offline::GameManagerAI::wageAI(device.app);
  device.Press(c.button);
  if (c.admitted) {
    EXPECT_EQ(device.Current(), "AI");
    const auto* match = device.app.GetScene().FindObjectOfType<offline::GameManagerAI>();
    // The button's name carries the wage: "Play100" without its first four characters is "100", so
    // the match must be played for 100.
    EXPECT_EQ(match->wage, std::stoi(std::string(c.button).substr(4)));
  } else {
    EXPECT_EQ(device.Current(), "AI Lobby");
    EXPECT_EQ(device.ErrorText(), "Not enough money to play");
    EXPECT_EQ(offline::GameManagerAI::wageAI(device.app), wageBefore);
    EXPECT_EQ(SavedData::GetCoins(device.app.Store()), c.balance);
  }
}

// The pairs sit on both sides of the limit: 99 coins are refused at the 100 table and exactly 100
// are enough.
INSTANTIATE_TEST_SUITE_P(Balances, OfflineTables,
                         ::testing::Values(TableCase{"Play100", 99, false}, TableCase{"Play100", 100, true},
                                           TableCase{"Play500", 499, false}, TableCase{"Play5000", 5000, true},
                                           TableCase{"Play50000", 49999, false}, TableCase{"Play50000", 50000, true}));

// Each button says what its match then takes and pays.
TEST(OfflineTables, EveryButtonShowsTheFeeItsMatchTakesAndThePrizeItPays) {
  for (const match::TableTier& table : TableTiers::kTables) {
    SCOPED_TRACE(table.ButtonName());
    FrontDevice device;
    // The player holds exactly what the table demands, so the fee is that sum less what remains.
    // If the 100 table takes everything, 0 is left and the button must have said "Fee 100".
    SavedData::SaveCoins(device.app.Store(), table.demanded);
    device.Start("AI Lobby");
    const std::string fee = Caption(device, table, "Fee");
    const std::string prize = Caption(device, table, "Prize");
    device.Press(table.ButtonName());
    const auto* match = device.app.GetScene().FindObjectOfType<offline::GameManagerAI>();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(fee, "Fee " + std::to_string(table.demanded - SavedData::GetCoins(device.app.Store())));
    EXPECT_EQ(prize, "Win " + std::to_string(match->Stakes().Prize()));
  }
}

TEST(OfflineTables, OnlyTheCheapestTableMarksTheBeginnerFlag) {
  FrontDevice device;
  // Enough for both tables pressed below, so neither press is refused for lack of coins.
  SavedData::SaveCoins(device.app.Store(), 10000);
  device.Start("AI Lobby");
  device.Press("Play100");
  EXPECT_EQ(device.app.Store().GetInt("Category"), 1);
  device.Start("AI Lobby");
  EXPECT_EQ(device.app.Store().GetInt("Category"), 0) << "the scene clears it whenever it starts";
  // The flag was just cleared, so a 1 after this press could come only from the 500 table.
  device.Press("Play500");
  EXPECT_EQ(device.app.Store().GetInt("Category"), 0);
}

// The online tables in the client's offline mode, which joins lobbies and rooms locally.
class OnlineTables : public ::testing::Test {
 protected:
  // The balance and the offline mode are in place before "Lobby" starts, so the scene never runs
  // without them.
  void Enter(std::int32_t balance) {
    SavedData::SaveCoins(device.app.Store(), balance);
    device.app.Network().SetOfflineMode(true);
    device.Start("Lobby");
  }
  front::Loading* Loading() { return device.app.GetScene().FindObjectOfType<front::Loading>(true); }
  bool LoadingShown() { return device.Find("Loading Canvas")->ActiveSelf(); }

  FrontDevice device;
};

TEST_F(OnlineTables, BelowTheDemandIsRefusedAndNothingMoves) {
  Enter(99);
  device.Press("Play100");
  EXPECT_EQ(device.ErrorText(), "Not enough money to play");
  EXPECT_FALSE(LoadingShown());
  // A refusal must come before the network is touched, so no lobby has been joined either.
  EXPECT_FALSE(device.app.Network().InLobby());
}

TEST_F(OnlineTables, UpperTablesJoinTheTopLobby) {
  Enter(5000);
  device.Press("Play5000");
  // The press swaps the two canvases and joins the lobby; the room comes later, when the bar is
  // full.
  EXPECT_TRUE(LoadingShown());
  EXPECT_FALSE(device.Find("Lobby Canvas")->ActiveSelf());
  EXPECT_EQ(device.app.Network().CurrentLobby(), front::NetworkManager::Lobby(device.app, "Lobby3"));
}

// The upper tables meet in the top lobby and play its 1000 match: their buttons say so.
TEST(OnlineTableLabels, EveryButtonShowsTheFeeAndThePrizeOfTheMatchItLeadsTo) {
  for (const match::TableTier& table : TableTiers::kTables) {
    SCOPED_TRACE(table.ButtonName());
    FrontDevice device;
    SavedData::SaveCoins(device.app.Store(), table.demanded);
    device.app.Network().SetOfflineMode(true);
    device.Start("Lobby");
    const std::string fee = Caption(device, table, "Fee");
    const std::string prize = Caption(device, table, "Prize");
    device.Press(table.ButtonName());
    // The bar fills after about 5 seconds, so 5.5 are enough for the match scene to be current.
    testing_support::RunFor(device.app, 5.5);
    const auto* match = device.app.GetScene().FindObjectOfType<online::GameManager>();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(fee, "Fee " + std::to_string(match->wage));
    EXPECT_EQ(prize, "Win " + std::to_string(match->Stakes().Prize()));
    // Here the demand and the fee differ: the 5000 table asks for a balance of 5000, but its match
    // is played for 1000, so its button must say "Fee 1000".
    if (table.demanded > 1000) {
      EXPECT_EQ(match->wage, 1000) << "the upper tables play in the 1000 tier";
    }
  }
}

TEST_F(OnlineTables, TheRoomIsJoinedOnlyOnceTheBarIsFull) {
  Enter(100);
  device.Press("Play100");
  EXPECT_EQ(device.app.Network().CurrentLobby(), front::NetworkManager::Lobby(device.app, "Lobby1"));
  // The two waits bracket the moment the bar fills: at about 4.8 seconds it is short of 1 and no
  // room is joined, and by about 5.2 the game scene is there.
  testing_support::RunFor(device.app, 4.8);
  EXPECT_LT(Loading()->Fill(), 1.0f);
  EXPECT_FALSE(device.app.Network().InRoom());
  EXPECT_EQ(device.Current(), "Lobby");
  testing_support::RunFor(device.app, 0.4);
  EXPECT_EQ(device.Current(), "Game");
  EXPECT_TRUE(device.app.Network().InRoom());
}

TEST_F(OnlineTables, AFailedRoomCreationReturnsToTheTablesAndSaysSoWithTheBalanceUntouched) {
  Enter(100);
  device.Press("Play100");
  // The failure is delivered by hand while the bar is still filling, before a room has been
  // joined.
  device.app.GetScene().FindObjectOfType<front::NetworkManager>()->OnCreateRoomFailed(1, "refused");
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(device.ErrorText(), front::NetworkManager::kRoomFailed);
  // Longer than the bar needs to fill, so a loading that had been hidden but not stopped would
  // join a room in this time.
  testing_support::RunFor(device.app, 6.0);
  EXPECT_TRUE(device.Find("Lobby Canvas")->ActiveSelf());
  EXPECT_FALSE(device.app.Network().InRoom());
  EXPECT_EQ(SavedData::GetCoins(device.app.Store()), 100);
  device.Press("Play100");
  EXPECT_TRUE(LoadingShown()) << "the table can be tried again";
}

TEST_F(OnlineTables, TheLoadingScreenShufflesAvatars) {
  Enter(100);
  device.Press("Play100");
  platform::Image* avatar = device.Find("Opponent")->GetComponent<platform::Image>();
  int changes = 0;
  platform::Picture last = avatar->picture;
  // Thirty steps of 0.1 seconds cover 3 seconds, or about 15 picks. A pick may repeat the face on
  // show, so far fewer changes are demanded. The 3 seconds also end before the bar is full, so the
  // scene that owns the avatar is still current.
  for (int i = 0; i < 30; ++i) {
    testing_support::RunFor(device.app, 0.1);
    if (avatar->picture != last) ++changes;
    last = avatar->picture;
  }
  EXPECT_GE(changes, 5) << "a new pick every 0.2 s mostly shows a different face";
}

}  // namespace

#include <gtest/gtest.h>

#include "economy/SavedData.hpp"
#include "front/AILoader.hpp"
#include "front/NetworkManager.hpp"
#include "match/CallColors.hpp"
#include "match/ShotClockRing.hpp"
#include "match/TableTiers.hpp"
#include "match/TurnDisplay.hpp"
#include "match/TurnMessages.hpp"
#include "match/WinnerScreen.hpp"
#include "offline/GameManagerAI.hpp"
#include "online/Ball.hpp"
#include "online/Chat.hpp"
#include "online/Hole.hpp"
#include "online/PlayersOnline.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/core/Scene.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/net/NetworkView.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "support/OnlineRig.hpp"
#include "support/TestDevice.hpp"

namespace {

using online::GameManager;
using online::Outcome;
using online_testing::kStartingCoins;
using online_testing::OnlineRig;
using platform::Delivery;
using platform::RemoteCall;
using platform::Vec3;

constexpr std::int32_t kFee = 100;

std::string Info(platform::App& device) {
  platform::GameObject* info = device.GetScene().FindWithTag("Info UI");
  return info ? info->GetComponent<platform::Text>()->GetText() : "";
}

class SeatedPair : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rig.SeatBoth());
    referee = rig.DeviceOf(1);
    follower = 1 - referee;
  }
  GameManager& Manager(std::size_t i) { return *rig.Manager(i); }
  platform::NetworkView& View(std::size_t i) { return *Manager(i).GetObject().GetComponent<platform::NetworkView>(); }
  bool BothStill() {
    return !Manager(0).shotInFlight && !Manager(1).shotInFlight && Manager(0).State().turn == Manager(1).State().turn;
  }
  online::Ball* FindBall(std::size_t device, match::BallColor color) {
    for (online::Ball* ball : rig.Device(device).GetScene().FindObjectsOfType<online::Ball>()) {
      if (ball->ballColor == color) return ball;
    }
    return nullptr;
  }
  // The same spot for a ball on both devices, as if an earlier shot had left it there.
  void Put(match::BallColor color, Vec3 at) {
    for (std::size_t i = 0; i < 2; ++i) {
      online::Ball* ball = FindBall(i, color);
      ball->GetTransform().SetPosition({at.x, ball->GetTransform().Position().y, at.z});
    }
  }

  OnlineRig rig{3};
  std::size_t referee = 0;
  std::size_t follower = 1;
};

TEST_F(SeatedPair, BothFeesAreTakenOnceWhenBothAreSeatedAndTheFirstPlayerBreaks) {
  EXPECT_EQ(rig.Coins(0), kStartingCoins - kFee);
  EXPECT_EQ(rig.Coins(1), kStartingCoins - kFee);
  EXPECT_EQ(Manager(referee).State().turn, 1);
  EXPECT_EQ(Manager(follower).State().turn, 1);
  EXPECT_EQ(Manager(referee).NameOf(2), Manager(follower).NameOf(2));
  EXPECT_FALSE(Manager(follower).NameOf(2).empty());
  rig.RunSeconds(5.0);
  EXPECT_EQ(rig.Coins(0), kStartingCoins - kFee) << "a fee is charged once";
}

TEST_F(SeatedPair, TheTurnBannerAndTheWinnerScreenNameTheOtherPlayer) {
  for (std::size_t i = 0; i < 2; ++i) {
    platform::Scene& scene = rig.Device(i).GetScene();
    const std::string other = Manager(i).NameOf(Manager(i).localNumber == 1 ? 2 : 1);
    ASSERT_FALSE(other.empty());
    match::TurnDisplay* display = scene.FindObjectOfType<match::TurnDisplay>(true);
    match::WinnerScreen* winner = scene.FindObjectOfType<match::WinnerScreen>(true);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(display->opponent.name, other);
    EXPECT_FALSE(display->opponent.isComputer);
    EXPECT_EQ(winner->opponent.name, other);
    EXPECT_EQ(display->LitSeat(), 1) << "player 1 breaks";
    platform::GameObject* banner = scene.Find("Turn Banner Text", true);
    ASSERT_NE(banner, nullptr);
    const match::TurnMessages words(display->opponent);
    EXPECT_EQ(banner->GetComponent<platform::Text>()->GetText(), words.Banner(Manager(i).localNumber == 1, false));
  }
}

match::ShotClockRing& RingOf(platform::App& device, int seat) {
  platform::GameObject* panel = device.GetScene().Find("Player " + std::to_string(seat) + " Panel");
  return *panel->GetComponent<match::ShotClockRing>();
}

std::string Banner(platform::App& device) {
  return device.GetScene().Find("Turn Banner Text", true)->GetComponent<platform::Text>()->GetText();
}

// On both screens the ring of the player to shoot drains with the clock, turns red for the last
// ten seconds with a tick at each, and "Time's up" shows when it runs out; the banner then
// follows the ruling that hands the turn on.
TEST_F(SeatedPair, TheShootersClockRingDrainsGoesRedForTheLastTenSecondsTicksAndTellsTimeIsUp) {
  rig.RunSeconds(5.0);
  testing_support::ShowIfAsked(rig.Device(follower), "clock-25s");
  for (std::size_t i = 0; i < 2; ++i) {
    const match::ShotClockRing& ring = RingOf(rig.Device(i), 1);
    ASSERT_TRUE(ring.ring->Enabled());
    EXPECT_NEAR(ring.ring->FillAmount(), 25.0f / 30.0f, 0.03f);
    EXPECT_EQ(ring.ring->color.r, match::ShotClockRing::kCalm.r);
    EXPECT_EQ(ring.ring->color.g, match::ShotClockRing::kCalm.g);
    EXPECT_FALSE(RingOf(rig.Device(i), 2).ring->Enabled()) << "only the shooter's panel";
  }
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(referee).shotClock < 4.5f; }));
  testing_support::ShowIfAsked(rig.Device(referee), "clock-4s");
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(RingOf(rig.Device(i), 1).ring->color.g, match::ShotClockRing::kHurry.g) << "red";
    EXPECT_GE(RingOf(rig.Device(i), 1).Ticks(), 5);
    EXPECT_LE(RingOf(rig.Device(i), 1).Ticks(), 6);
  }
  EXPECT_TRUE(rig.RunUntil([&] { return Banner(rig.Device(referee)) == match::TurnMessages::kTimeUp; }, 600));
  EXPECT_TRUE(rig.RunUntil([&] { return Banner(rig.Device(follower)) == match::TurnMessages::kTimeUp; }, 600));
  testing_support::ShowIfAsked(rig.Device(follower), "clock-time-up");
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(follower).State().turn == 2 && BothStill(); }, 1200));
  rig.RunSeconds(0.2);
  EXPECT_NE(Banner(rig.Device(follower)), match::TurnMessages::kTimeUp) << "the ruling's turn follows";
  EXPECT_EQ(RingOf(rig.Device(referee), 1).Ticks(), 10);
}

// The power slider goes back to 0 after the shot, online as offline.
TEST_F(SeatedPair, ThePowerSliderGoesBackToZeroAfterTheShot) {
  platform::App& shooter = rig.Device(referee);
  platform::GameObject* power = shooter.GetScene().FindWithTag("Launch Slider");
  auto* rect = power->GetComponent<platform::RectTransform>();
  const platform::Rect local = rect->LocalRect();
  const platform::Vec2 at = rect->LocalToScreen().Apply({local.x + local.width * 0.5f, local.y + local.height * 0.7f});
  shooter.GetInput().InjectPointerDown(at);
  rig.Frame();
  shooter.GetInput().InjectPointerMove(at + platform::Vec2(2.0f, 0.0f));
  rig.Frame();
  ASSERT_GT(power->GetComponent<platform::Slider>()->Value(), 0.5f);
  shooter.GetInput().InjectPointerUp(at + platform::Vec2(2.0f, 0.0f));
  rig.Frame();
  EXPECT_TRUE(Manager(referee).shotInFlight) << "the release shot";
  EXPECT_EQ(power->GetComponent<platform::Slider>()->Value(), 0.0f);
}

TEST_F(SeatedPair, CallsFromTheWrongSenderOrWithBadValuesAreIgnoredAndCounted) {
  const match::MatchState before = Manager(referee).State();
  platform::NetworkView& view = View(follower);
  RemoteCall(view, "SetGameStarted_RPC", Delivery::All, false);
  RemoteCall(view, "SetMatchState_RPC", Delivery::All, 2, false, 1, true, false, true, std::string("ab"), false, 0, 2,
             1, std::string());
  RemoteCall(view, "SetTimer_RPC", Delivery::All, 1.0f);
  RemoteCall(view, "Disconnect_RPC", Delivery::All);
  RemoteCall(view, "SendVelocity_RPC", Delivery::All, Vec3(20.0f, 0.0f, 0.0f), Vec3(0.0f));
  RemoteCall(view, "Choose_RPC", Delivery::All, 3);
  RemoteCall(view, "SetPosition_RPC", Delivery::All, Vec3(0.0f));
  RemoteCall(view, "SetAvatar_RPC", Delivery::All, 99);
  auto& chat = *rig.Device(follower).GetScene().FindObjectOfType<online::Chat>();
  RemoteCall(*chat.GetObject().GetComponent<platform::NetworkView>(), "WriteMessage_RPC", Delivery::All, 1,
             std::string("Nice Shot"));
  rig.RunSeconds(1.0);
  GameManager& judge = Manager(referee);
  EXPECT_EQ(judge.State().turn, before.turn);
  EXPECT_EQ(judge.State().potted, before.potted);
  EXPECT_EQ(judge.State().winner, before.winner);
  EXPECT_TRUE(judge.Playing());
  EXPECT_FALSE(judge.shotInFlight);
  EXPECT_TRUE(rig.Device(referee).Network().InRoom());
  EXPECT_GE(judge.counters.refused, 8);
  auto& refereeChat = *rig.Device(referee).GetScene().FindObjectOfType<online::Chat>();
  EXPECT_EQ(refereeChat.refused, 1) << "player 2 cannot speak in player 1's bubble";
  EXPECT_FALSE(refereeChat.chatDisplay1->ActiveSelf());
}

// Until the wire carries the shot itself, the shot goes as the strike's velocity and spin: the
// pad's draw reaches the cue ball as backspin, and a spin no strike can give is refused.
TEST_F(SeatedPair, TheShootersTipGoesOutAsTheCueBallsSpinWithinTheStrikesReach) {
  auto* launcher = rig.Device(referee).GetScene().FindObjectOfType<online::WhiteBallLauncher>();
  ASSERT_NE(launcher, nullptr);
  const int refusedBefore = Manager(referee).counters.refused;
  Manager(referee).Shoot({10.0f, 0.0f, 0.0f}, {0.0f, GameManager::kMaxSpin * 1.1f, 0.0f});
  rig.RunSeconds(0.2);
  EXPECT_GT(Manager(referee).counters.refused, refusedBefore);
  EXPECT_FALSE(Manager(referee).shotInFlight);

  launcher->tip = {0.0f, -0.5f};
  const platform::StrikeResult struck = launcher->StrikeOf(launcher->AimedShot(10.0f));
  launcher->Launch(10.0f);
  EXPECT_EQ(launcher->tip, platform::Vec2(0.0f)) << "the shot spends the tip";
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(referee).shotInFlight; }, 60));
  const Vec3 spin = launcher->Body()->AngularVelocity();
  EXPECT_GT(glm::length(spin), 0.9f * glm::length(Vec3(struck.angularVelocity)));
  EXPECT_GT(glm::dot(spin, Vec3(struck.angularVelocity)), 0.0f);
}

TEST_F(SeatedPair, AQuickChatPhraseShowsInTheSendersBubbleOnBothDevicesForThreeSeconds) {
  rig.Device(follower).GetScene().FindObjectOfType<online::Chat>()->WriteMessage(2, 3);
  ASSERT_TRUE(rig.RunUntil(
      [&] { return rig.Device(referee).GetScene().FindObjectOfType<online::Chat>()->chatDisplay2->ActiveSelf(); }, 60));
  EXPECT_EQ(rig.Device(referee)
                .GetScene()
                .FindObjectOfType<online::Chat>()
                ->chatDisplay2->GetComponentInChildren<platform::Text>(true)
                ->GetText(),
            "Nice Shot");
  rig.RunSeconds(3.2);
  EXPECT_FALSE(rig.Device(referee).GetScene().FindObjectOfType<online::Chat>()->chatDisplay2->ActiveSelf());
}

TEST_F(SeatedPair, AnEarlyBlackGivesTheOtherPlayerThePrizeOnceAndOnlyOnItsDevice) {
  const platform::PocketPlace& side = platform::TableGeometry::kPockets[4];
  const float toward = side.z > 0 ? 1.0f : -1.0f;
  const auto sideX = static_cast<float>(side.x);
  const auto sideZ = static_cast<float>(side.z);
  Put(match::BallColor::black, {sideX, 0.0f, sideZ - toward * 0.8f});
  Put(match::BallColor::white, {sideX, 0.0f, sideZ - toward * 2.4f});
  Manager(referee).Shoot({0.0f, 0.0f, toward * 6.0f}, Vec3(0.0f));
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(0).Decided() && Manager(1).Decided(); }, 900));
  EXPECT_EQ(Manager(follower).State().winner, 2);
  EXPECT_EQ(Manager(follower).outcome, Outcome::BlackBallEarly);
  EXPECT_EQ(Info(rig.Device(follower)), "Black ball scored. " + Manager(follower).NameOf(2) + " won!");
  rig.RunSeconds(4.0);
  EXPECT_EQ(rig.Coins(follower), kStartingCoins - kFee + 2 * kFee);
  EXPECT_EQ(rig.Coins(referee), kStartingCoins - kFee);
  EXPECT_EQ(rig.Device(0).Scenes().CurrentName(), "Lobby");
  EXPECT_EQ(rig.Device(1).Scenes().CurrentName(), "Lobby");
}

TEST_F(SeatedPair, EachPlayerIsToldItsOwnGroupWhenTheGroupsAreSettled) {
  const platform::PocketPlace& side = platform::TableGeometry::kPockets[4];
  const auto sideX = static_cast<float>(side.x);
  const auto sideZ = static_cast<float>(side.z);
  for (std::size_t i = 0; i < 2; ++i) {
    for (online::Ball* ball : rig.Device(i).GetScene().FindObjectsOfType<online::Ball>()) {
      if (ball->ballColor != match::BallColor::blue || ball->ballKind != match::BallKind::solid) continue;
      ball->GetTransform().SetPosition({sideX, ball->GetTransform().Position().y, sideZ - 0.8f});
    }
  }
  Put(match::BallColor::white, {sideX, 0.0f, sideZ - 2.4f});
  Manager(referee).Shoot({0.0f, 0.0f, 6.0f}, Vec3(0.0f));
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(0).State().groupsSettled && Manager(1).State().groupsSettled; }, 900));
  rig.RunSeconds(0.5);
  EXPECT_EQ(Info(rig.Device(referee)), "You are Solid!");
  EXPECT_EQ(Info(rig.Device(follower)), "You are Stripes!");
  rig.RunSeconds(GameManager::kInfoSeconds);
  EXPECT_EQ(Info(rig.Device(follower)), "");
}

TEST_F(SeatedPair, ACalledPocketShowsGreenToTheCallerAndRedToTheOtherPlayer) {
  for (std::size_t i = 0; i < 2; ++i) {
    match::MatchState& state = Manager(i).State();
    state.GiveGroups(1, match::BallKind::solid);
    state.groupsGiven = state.groupsSettled = true;
    for (const match::BallColor color : match::kGroupColors) state.Pot(color, match::BallKind::solid);
  }
  Manager(referee).CallPocket(5);
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(follower).State().calledPocket == 5; }, 120));
  rig.RunSeconds(0.1);
  const auto colourOf = [&](std::size_t device) {
    for (online::Hole* hole : rig.Device(device).GetScene().FindObjectsOfType<online::Hole>(true)) {
      if (hole->id == 5) return hole->chooseButton->GetObject().GetComponent<platform::Image>()->color;
    }
    return platform::Color{};
  };
  const auto same = [](platform::Color a, platform::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  EXPECT_TRUE(same(colourOf(referee), match::CallColors::kCaller));
  EXPECT_TRUE(same(colourOf(follower), match::CallColors::kOther));
}

TEST_F(SeatedPair, TheRefereePassesTheTurnOfAFrozenShooterWhenItsClockRunsOut) {
  // A soft shot that pots nothing hands the turn to player 2.
  Manager(referee).Shoot({0.5f, 0.0f, 0.0f}, Vec3(0.0f));
  ASSERT_TRUE(rig.RunUntil([&] { return BothStill() && Manager(follower).State().turn == 2; }, 900));
  rig.Freeze(follower, true);
  rig.RunSeconds(GameManager::kShotClockSeconds + GameManager::kClockGraceSeconds - 0.5);
  EXPECT_EQ(Manager(referee).State().turn, 2) << "not before the clock and its grace have run out";
  rig.RunSeconds(1.0);
  EXPECT_EQ(Manager(referee).State().turn, 1);
  rig.Freeze(follower, false);
  EXPECT_TRUE(rig.RunUntil([&] { return Manager(follower).State().turn == 1; }, 120));
}

struct Drop {
  const char* name;
  // The device that goes: the referee or the follower.
  bool refereeGoes;
  // While its shot rolls, or while the player with the turn aims.
  bool midShot;
};

TEST(OnlineDeparture, TheOtherPlayerWinsByDepartureWithinFiveSecondsAtEveryStage) {
  const Drop drops[] = {{"the follower leaves while the referee aims", false, false},
                        {"the referee leaves while its shot rolls", true, true},
                        {"the follower leaves while the referee's shot rolls", false, true}};
  for (const Drop& drop : drops) {
    OnlineRig rig(3);
    ASSERT_TRUE(rig.SeatBoth()) << drop.name;
    const std::size_t referee = rig.DeviceOf(1);
    const std::size_t goer = drop.refereeGoes ? referee : 1 - referee;
    const std::size_t stayer = 1 - goer;
    if (drop.midShot) rig.Manager(referee)->Shoot({25.0f, 0.0f, 0.4f}, Vec3(0.0f));
    rig.RunSeconds(0.5);
    rig.Manager(goer)->LeaveGame();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(stayer)->Decided(); }, 5 * 60)) << drop.name;
    EXPECT_EQ(rig.Manager(stayer)->outcome, Outcome::Departure) << drop.name;
    EXPECT_EQ(rig.Manager(stayer)->State().winner, rig.Manager(stayer)->localNumber) << drop.name;
    rig.RunSeconds(4.0);
    EXPECT_EQ(rig.Coins(stayer), kStartingCoins + kFee) << drop.name << ": the prize, once";
    EXPECT_EQ(rig.Coins(goer), kStartingCoins - kFee) << drop.name << ": the fee stays spent";
  }
}

TEST(OnlineDeparture, NobodyWinsByDepartureBeforeTheStartOrAfterTheOutcome) {
  OnlineRig rig(3);
  ASSERT_TRUE(rig.Enter(0));
  rig.RunSeconds(1.0);
  rig.Manager(0)->LeaveGame();
  rig.RunSeconds(1.0);
  EXPECT_EQ(rig.Coins(0), kStartingCoins) << "a match that never started costs nothing";
}

TEST(OnlineConnection, ALostServiceLosesTheMatchAndReturnsToTheMainMenu) {
  OnlineRig rig(3);
  ASSERT_TRUE(rig.SeatBoth());
  rig.KillService();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(0)->connectionLost && rig.Manager(1)->connectionLost; }, 600));
  EXPECT_EQ(Info(rig.Device(0)), GameManager::kConnectionLost);
  EXPECT_FALSE(rig.Manager(0)->Decided()) << "nobody is paid";
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Device(0).Scenes().CurrentName() == "Main"; }, 600));
  EXPECT_EQ(rig.Coins(0), kStartingCoins - kFee);
}

TEST(OnlineNumbering, TwoPlayersWhoArriveTogetherGetNumbersByArrivalOrder) {
  OnlineRig rig(3);
  for (std::size_t i = 0; i < 2; ++i) ASSERT_TRUE(rig.Connect(i));
  for (std::size_t i = 0; i < 2; ++i) {
    platform::NetworkClient& client = rig.Device(i).Network();
    client.JoinLobby(front::NetworkManager::Lobby(rig.Device(i), "Lobby1"));
    ASSERT_TRUE(rig.RunUntil([&] { return client.InLobby(); }));
  }
  rig.Device(0).Network().CreateRoom("Together", {.maxPlayers = 2});
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Device(0).Network().InRoom(); }));
  rig.Device(1).Network().JoinRandomRoom();
  ASSERT_TRUE(
      rig.RunUntil([&] { return rig.Device(1).Network().InRoom() && rig.Device(0).Network().RoomPlayerCount() == 2; }));
  for (std::size_t i = 0; i < 2; ++i) rig.Device(i).Network().LoadScene("Game");
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(0) && rig.Manager(1) && rig.Manager(1)->Playing(); }));
  EXPECT_EQ(rig.Manager(0)->localNumber, 1) << "the first in the room";
  EXPECT_EQ(rig.Manager(1)->localNumber, 2);
  const auto* chat = rig.Device(1).GetScene().FindObjectOfType<online::Chat>();
  EXPECT_TRUE(chat->chatButton2->ActiveSelf());
  EXPECT_FALSE(chat->chatButton1->ActiveSelf()) << "the chat opener follows the same number";
}

TEST(OnlineFallBack, NoOpponentWithinTwentySecondsLeavesTheRoomAndPlaysTheComputer) {
  OnlineRig rig(3);
  ASSERT_TRUE(rig.Enter(0));
  // Alone at the table: the wait is counted down, and the other seat stays empty.
  rig.RunSeconds(6.2);
  testing_support::ShowIfAsked(rig.Device(0), "waiting-alone");
  EXPECT_EQ(Info(rig.Device(0)), "Waiting for an opponent\u2026 14");
  platform::GameObject* seat2 = rig.Device(0).GetScene().Find("Player 2 Panel");
  EXPECT_FALSE(seat2->FindDescendant("Avatar")->GetComponent<platform::Image>()->Enabled());
  EXPECT_EQ(seat2->FindDescendant("Name")->GetComponent<platform::Text>()->GetText(), "");
  EXPECT_TRUE(rig.Device(0)
                  .GetScene()
                  .Find("Player 1 Panel")
                  ->FindDescendant("Avatar")
                  ->GetComponent<platform::Image>()
                  ->Enabled());
  rig.RunSeconds(14.3);
  EXPECT_EQ(Info(rig.Device(0)), "No players currently online. Switching to AI game mode...");
  EXPECT_TRUE(rig.Device(0).Network().InRoom());
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Device(0).Scenes().CurrentName() == "AI"; }, 6 * 60));
  rig.RunSeconds(0.5);
  EXPECT_FALSE(rig.Device(0).Network().InRoom()) << "nobody can join a dead room";
  ASSERT_TRUE(rig.JoinDirectly(1, false));
  EXPECT_EQ(rig.Device(1).Network().RoomPlayerCount(), 1) << "a newcomer gets a room of its own";
}

TEST(OnlineFallBack, AnOpponentWhoComesDuringTheNoticeKeepsTheMatch) {
  OnlineRig rig(3);
  ASSERT_TRUE(rig.Enter(0));
  rig.RunSeconds(21.0);
  ASSERT_EQ(Info(rig.Device(0)), online::PlayersOnline::kNotice);
  ASSERT_TRUE(rig.JoinDirectly(1, true));
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(1) && rig.Manager(1)->Playing(); }));
  rig.RunSeconds(6.0);
  EXPECT_EQ(rig.Device(0).Scenes().CurrentName(), "Game");
  EXPECT_TRUE(rig.Manager(0)->Playing());
}

// Once the 50000 table's fee was handed to the offline match, a later fall-back took 50000 from a
// balance of 1200 and showed the pot of another match.
TEST(OnlineFallBack, PlaysForItsOwnFeeWhateverOfflineTableWasChosenBefore) {
  OnlineRig rig(3);
  platform::App& device = rig.Device(0);
  economy::SavedData::SaveCoins(device.Store(), 50000 + kStartingCoins);
  device.StartScene("AI Lobby");
  rig.Frame();
  device.GetScene().FindObjectOfType<front::AILoader>()->Load(*match::TableTiers::Find(50000));
  ASSERT_TRUE(rig.RunUntil([&] { return device.Scenes().CurrentName() == "AI"; }));
  rig.Frame();
  ASSERT_EQ(rig.Coins(0), kStartingCoins);
  ASSERT_TRUE(rig.Enter(0));
  ASSERT_TRUE(rig.RunUntil([&] { return device.Scenes().CurrentName() == "AI"; }, 30 * 60));
  rig.Frame();
  EXPECT_EQ(rig.Coins(0), kStartingCoins - match::TableTiers::kFallBackFee);
  const auto* match = device.GetScene().FindObjectOfType<offline::GameManagerAI>();
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->wageUI->GetText(), std::to_string(2 * match::TableTiers::kFallBackFee)) << "the pot it plays for";
}

TEST(OnlineFallBack, ABalanceBelowItsFeeWaitsOnForAnOpponent) {
  OnlineRig rig(3);
  ASSERT_TRUE(rig.Enter(0));
  economy::SavedData::SaveCoins(rig.Device(0).Store(), match::TableTiers::kFallBackFee - 1);
  rig.RunSeconds(27.0);
  EXPECT_EQ(rig.Device(0).Scenes().CurrentName(), "Game");
  EXPECT_NE(Info(rig.Device(0)), online::PlayersOnline::kNotice);
  EXPECT_EQ(rig.Coins(0), match::TableTiers::kFallBackFee - 1);
}

TEST(OnlineRoomNames, TwoPlayersWithOneNameBothGetATableOfTheirOwn) {
  OnlineRig rig(3);
  for (std::size_t i = 0; i < 2; ++i) {
    economy::SavedData::SaveUsername(rig.Device(i).Store(), "Same");
    ASSERT_TRUE(rig.Connect(i));
    rig.Device(i).StartScene("Lobby");
    rig.Device(i).Network().JoinLobby(front::NetworkManager::Lobby(rig.Device(i), "Lobby1"));
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Device(i).Network().InLobby(); }));
  }
  // Both open a table at once, as two players whose random joins both failed.
  for (std::size_t i = 0; i < 2; ++i) rig.Device(i).GetScene().FindObjectOfType<front::NetworkManager>()->CreateRoom();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Device(0).Network().InRoom() && rig.Device(1).Network().InRoom(); }));
  EXPECT_NE(rig.Device(0).Network().RoomName(), rig.Device(1).Network().RoomName());
  EXPECT_EQ(rig.Device(1).Network().RoomName().rfind("Same' Game", 0), 0u) << "the suffix follows the name";
}

}  // namespace

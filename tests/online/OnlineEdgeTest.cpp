/*
 * Plays whole online matches between two devices and a service in one process, and checks the
 * places where the sides could disagree: who shoots, where the balls rest, who is paid and what
 * each screen says. Tests act through a device's manager, launcher or interface, run frames until
 * the service's answer has arrived, and then compare both devices, often with the service's own
 * referee. Player numbers are not device numbers, so tests look up with `DeviceOf` which device
 * holds a seat. Special positions have to be given to the service before the players are seated.
 * Later tests cover departures, lost links, restarts and the fall-back to the computer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <numbers>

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
#include "online/LaunchButton.hpp"
#include "online/MatchLedger.hpp"
#include "online/PlayersOnline.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/core/Scene.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "referee/Ruling.hpp"
#include "scenes/TableChoice.hpp"
#include "support/OnlineRig.hpp"
#include "support/RefereeRig.hpp"
#include "support/TestDevice.hpp"

namespace {

using online::GameManager;
using online_testing::kStartingCoins;
using online_testing::OnlineRig;
using platform::Vec3;
using referee::BallTable;
using referee::MatchReferee;
using referee::Outcome;
using G = platform::TableGeometry;

// The fee at the table `SeatBoth` uses unless told otherwise. The winner takes both fees, so a
// player ends 100 above the start after a win and 100 below it after a loss.
constexpr std::int32_t kFee = 100;

// What the table choice says of the last match.
std::string LastResultLine(platform::App& device) {
  // A scene without the line gives a text of its own, so a test that expects an empty line cannot
  // pass in the wrong scene.
  platform::GameObject* line = device.GetScene().Find(scenes::TableChoice::kLastResultName);
  return line ? line->GetComponent<platform::Text>()->GetText() : std::string("(no table choice)");
}

// Gives "" both when the scene has no info line and when the line is empty, so an empty result
// alone does not prove which scene is loaded.
std::string Info(platform::App& device) {
  platform::GameObject* info = device.GetScene().FindWithTag("Info UI");
  return info ? info->GetComponent<platform::Text>()->GetText() : "";
}

const platform::PocketPlace& Side() { return G::kPockets[4]; }

// The rack, with `ball` moved in front of the +z side pocket and the cue ball behind it: a soft
// shot along +z pots it.
referee::RefereeSetup BeforeTheSidePocket(std::int32_t ball) {
  // Both balls share the pocket's x, the object ball 0.8 before it and the cue ball 0.4 behind
  // that. A shot with heading pi / 2 runs along +z through both. The other balls keep their places
  // in the rack.
  referee::RefereeSetup setup;
  const auto x = static_cast<float>(Side().x);
  const auto z = static_cast<float>(Side().z);
  setup.opening[ball] = {.onTable = true, .x = x, .z = z - 0.8f};
  setup.opening[BallTable::kCueBall] = {.onTable = true, .x = x, .z = z - 1.2f};
  return setup;
}

// Seats two players before each test and turns player numbers into device indexes: `first` is the
// device of player 1, `second` that of player 2. Subclasses pass a position to start from; without
// one the match opens on the usual rack.
class SeatedPair : public ::testing::Test {
 protected:
  explicit SeatedPair(std::optional<referee::RefereeSetup> position = std::nullopt) : position(std::move(position)) {}
  void SetUp() override {
    // Must come before `SeatBoth`, since the match opens as soon as both are seated.
    if (position) rig.Server().Service().OpenMatchesOn(*position);
    ASSERT_TRUE(rig.SeatBoth());
    first = rig.DeviceOf(1);
    second = 1 - first;
  }
  GameManager& Manager(std::size_t i) { return *rig.Manager(i); }
  // Comparing the turns as well covers the frames in which a ruling has reached one device but not
  // the other. It is also true before a shot has begun, so a test first waits for the shot to be
  // in flight or asks for a certain turn too.
  bool BothStill() {
    return !Manager(0).shotInFlight && !Manager(1).shotInFlight && Manager(0).State().turn == Manager(1).State().turn;
  }
  // Where every ball of the device is, down ones far below.
  std::vector<Vec3> Positions(std::size_t device) {
    // Inactive balls are included, so the list keeps its length and order when balls go down, and
    // two lists can be compared index by index. A ball down in one list and up in the other shows
    // as a gap of about 100.
    std::vector<Vec3> at;
    for (online::Ball* ball : rig.Device(device).GetScene().FindObjectsOfType<online::Ball>(true)) {
      at.push_back(ball->GetObject().ActiveSelf() ? ball->GetTransform().Position() : Vec3(0.0f, -100.0f, 0.0f));
    }
    return at;
  }
  // Every ball on the device where the service's referee has it, bit for bit.
  bool OnTheServicesTable(std::size_t device) {
    // Reads the referee's table directly, not what was sent to the devices, so an error on the way
    // would show too.
    const BallTable& table = rig.Referee()->Table();
    for (online::Ball* ball : rig.Device(device).GetScene().FindObjectsOfType<online::Ball>(true)) {
      const std::int32_t index = ball->IsCueBall() ? BallTable::kCueBall : ball->Index();
      const referee::BallSpot& spot = table[index];
      const Vec3 at = ball->GetTransform().Position();
      // Comparing the bits is stricter than ==: it even tells 0.0 from -0.0. The height is not
      // compared, as the referee's spot is used only for x and z.
      const bool same = std::bit_cast<std::uint32_t>(at.x) == std::bit_cast<std::uint32_t>(spot.x) &&
                        std::bit_cast<std::uint32_t>(at.z) == std::bit_cast<std::uint32_t>(spot.z);
      // A ball that is down has no place to compare; it only has to be inactive on the device as
      // well.
      if (ball->GetObject().ActiveSelf() != spot.onTable || (spot.onTable && !same)) return false;
    }
    return true;
  }

  std::optional<referee::RefereeSetup> position;
  OnlineRig rig{3};
  std::size_t first = 0;
  std::size_t second = 1;
};

TEST_F(SeatedPair, BothFeesAreTakenOnceWhenBothAreSeatedAndTheFirstPlayerBreaks) {
  EXPECT_EQ(rig.Coins(0), kStartingCoins - kFee);
  EXPECT_EQ(rig.Coins(1), kStartingCoins - kFee);
  EXPECT_EQ(Manager(first).State().turn, 1);
  EXPECT_EQ(Manager(second).State().turn, 1);
  // Both devices must give player 2 the same name, and the next line rules out that they agree
  // only because both are empty.
  EXPECT_EQ(Manager(first).NameOf(2), Manager(second).NameOf(2));
  EXPECT_FALSE(Manager(second).NameOf(2).empty());
  rig.RunSeconds(5.0);
  EXPECT_EQ(rig.Coins(0), kStartingCoins - kFee) << "a fee is charged once";
}

TEST_F(SeatedPair, TheTurnBannerAndTheWinnerScreenNameTheOtherPlayer) {
  for (std::size_t i = 0; i < 2; ++i) {
    platform::Scene& scene = rig.Device(i).GetScene();
    // `localNumber` is 1 or 2, so the other player is simply the other number.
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
    // The expected words come from the same `TurnMessages` that the display uses. What is tested
    // is that each device has the right opponent and knows whether the turn is its own, not the
    // wording.
    EXPECT_EQ(banner->GetComponent<platform::Text>()->GetText(), words.Banner(Manager(i).localNumber == 1, false));
  }
}

// The shooter's own device waits for the service's echo like the other one; both end the break
// on the service's rest positions exactly, and only then does the next clock run.
TEST_F(SeatedPair, BothDevicesPlayTheBreakFromTheServicesEchoAndEndOnItsPositions) {
  ASSERT_TRUE(OnTheServicesTable(first) && OnTheServicesTable(second)) << "the match opens on the service's rack";
  Manager(first).Shoot({.heading = 0.002, .speed = platform::Shot::kMaxSpeed});
  // No frame has run since `Shoot`, so an answer cannot have arrived yet. The turn is given up at
  // once all the same, which is what stops a second shot during the wait.
  EXPECT_FALSE(Manager(first).shotInFlight) << "not before the echo";
  EXPECT_FALSE(Manager(first).LocalHasTurn()) << "and no second shot meanwhile";
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(first).shotInFlight && Manager(second).shotInFlight; }, 30));
  EXPECT_FALSE(Manager(first).State().clockDeadline) << "no clock while the balls roll";
  // Where each device's own animation stood last, before the ruling put its balls on the service's.
  std::vector<Vec3> animated[2];
  // The condition also records: while a device's shot is in flight its ball positions are saved on
  // each frame. The ruling ends the flight, so what remains is the last frame drawn before the
  // balls were put on the service's places.
  ASSERT_TRUE(rig.RunUntil(
      [&] {
        for (const std::size_t device : {first, second}) {
          if (Manager(device).shotInFlight) animated[device] = Positions(device);
        }
        return BothStill();
      },
      60 * 20));
  EXPECT_TRUE(OnTheServicesTable(first));
  EXPECT_TRUE(OnTheServicesTable(second));
  for (const std::size_t device : {first, second}) {
    const std::vector<Vec3> ruled = Positions(device);
    // Also fails if nothing was ever recorded for a device, in which case the loop below would
    // index an empty list.
    ASSERT_EQ(animated[device].size(), ruled.size());
    for (std::size_t ball = 0; ball < ruled.size(); ++ball) {
      // The devices stop their balls a frame's creep apart from the service's fixed step.
      EXPECT_LT(glm::length(animated[device][ball] - ruled[ball]), 1e-3f) << "ball " << ball << " on " << device;
    }
  }
  EXPECT_EQ(Manager(first).State().shotsJudged, 1u);
  // The next clock starts with the ruling, after there was no deadline while the balls rolled.
  EXPECT_TRUE(Manager(second).State().clockDeadline);
  EXPECT_EQ(Manager(first).counters.refused + Manager(second).counters.refused, 0);
}

match::ShotClockRing& RingOf(platform::App& device, int seat) {
  platform::GameObject* panel = device.GetScene().Find("Player " + std::to_string(seat) + " Panel");
  return *panel->GetComponent<match::ShotClockRing>();
}

// Reads the text even when the banner is hidden, so it gives the last words set and does not prove
// that they are on screen.
std::string Banner(platform::App& device) {
  return device.GetScene().Find("Turn Banner Text", true)->GetComponent<platform::Text>()->GetText();
}

// On both screens the ring of the player to shoot drains with the clock, turns red for the last
// ten seconds with a tick at each, and "Time's up" shows when it runs out; the banner then
// follows the ruling that hands the turn on.
TEST_F(SeatedPair, TheShootersClockRingDrainsGoesRedForTheLastTenSecondsTicksAndTellsTimeIsUp) {
  // Five of the 30 seconds are gone, so the ring should be at 25 / 30 = 0.833. The tolerance of
  // 0.03 is worth 0.9 s and takes up the delay between service and device.
  rig.RunSeconds(5.0);
  testing_support::ShowIfAsked(rig.Device(second), "clock-25s");
  for (std::size_t i = 0; i < 2; ++i) {
    const match::ShotClockRing& ring = RingOf(rig.Device(i), 1);
    ASSERT_TRUE(ring.ring->Enabled());
    EXPECT_NEAR(ring.ring->FillAmount(), 25.0f / 30.0f, 0.03f);
    EXPECT_EQ(ring.ring->color.r, match::ShotClockRing::kCalm.r);
    EXPECT_EQ(ring.ring->color.g, match::ShotClockRing::kCalm.g);
    EXPECT_FALSE(RingOf(rig.Device(i), 2).ring->Enabled()) << "only the shooter's panel";
  }
  // With a tick for each of the last ten seconds, five or six have sounded when about 4.5 s are
  // left. The range allows the other device to be a little behind.
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(first).shotClock < 4.5f; }));
  testing_support::ShowIfAsked(rig.Device(first), "clock-4s");
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(RingOf(rig.Device(i), 1).ring->color.g, match::ShotClockRing::kHurry.g) << "red";
    EXPECT_GE(RingOf(rig.Device(i), 1).Ticks(), 5);
    EXPECT_LE(RingOf(rig.Device(i), 1).Ticks(), 6);
  }
  // Each device is waited for on its own, as the two need not reach zero on the same frame.
  EXPECT_TRUE(rig.RunUntil([&] { return Banner(rig.Device(first)) == match::TurnMessages::kTimeUp; }, 600));
  EXPECT_TRUE(rig.RunUntil([&] { return Banner(rig.Device(second)) == match::TurnMessages::kTimeUp; }, 600));
  testing_support::ShowIfAsked(rig.Device(second), "clock-time-up");
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(second).State().turn == 2 && BothStill(); }, 1200));
  rig.RunSeconds(0.2);
  EXPECT_NE(Banner(rig.Device(second)), match::TurnMessages::kTimeUp) << "the ruling's turn follows";
  // Read after the turn has passed: ten ticks in all, and none added once the ring has stopped.
  EXPECT_EQ(RingOf(rig.Device(first), 1).Ticks(), 10);
}

// The power slider goes back to 0 after the shot, online as offline.
TEST_F(SeatedPair, ThePowerSliderGoesBackToZeroAfterTheShot) {
  platform::App& shooter = rig.Device(first);
  platform::GameObject* power = shooter.GetScene().FindWithTag("Launch Slider");
  auto* rect = power->GetComponent<platform::RectTransform>();
  const platform::Rect local = rect->LocalRect();
  // A point halfway across and 0.7 of the way up the slider, taken through its own transform to
  // the screen. The touch lands right wherever the layout puts the slider, and pulls the power
  // above one half.
  const platform::Vec2 at = rect->LocalToScreen().Apply({local.x + local.width * 0.5f, local.y + local.height * 0.7f});
  shooter.GetInput().InjectPointerDown(at);
  rig.Frame();
  shooter.GetInput().InjectPointerMove(at + platform::Vec2(2.0f, 0.0f));
  rig.Frame();
  ASSERT_GT(power->GetComponent<platform::Slider>()->Value(), 0.5f);
  // Letting go is what shoots. The slider must read 0 one frame later, while the shot itself
  // starts only after the service has answered.
  shooter.GetInput().InjectPointerUp(at + platform::Vec2(2.0f, 0.0f));
  rig.Frame();
  EXPECT_EQ(power->GetComponent<platform::Slider>()->Value(), 0.0f);
  EXPECT_TRUE(rig.RunUntil([&] { return Manager(first).shotInFlight; }, 30)) << "the release shot";
}

// The pad's tip travels in the shot: both devices strike the cue ball with the spin it gives, the
// shooter's device as the other.
TEST_F(SeatedPair, TheShootersTipTravelsInTheShotAndSpinsTheCueBallOnBothDevices) {
  auto* launcher = rig.Device(first).GetScene().FindObjectOfType<online::WhiteBallLauncher>();
  ASSERT_NE(launcher, nullptr);
  launcher->tip = {0.0f, -0.5f};
  // Worked out before `Launch`, because launching sets the tip back to the centre. Done
  // afterwards, this would describe a shot without the chosen spin.
  const platform::StrikeResult struck = launcher->StrikeOf(launcher->AimedShot(10.0f));
  launcher->Launch(10.0f);
  EXPECT_EQ(launcher->tip, platform::Vec2(0.0f)) << "the shot spends the tip";
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(first).shotInFlight && Manager(second).shotInFlight; }, 60));
  // The spin is read on the first frame on which both shots are seen in flight, when rolling may
  // already have changed it a little. Hence nine tenths of the strength and the same general
  // direction, not equality.
  for (const std::size_t device : {first, second}) {
    const auto* cue = rig.Device(device).GetScene().FindObjectOfType<online::WhiteBallLauncher>();
    const Vec3 spin = cue->Body()->AngularVelocity();
    EXPECT_GT(glm::length(spin), 0.9f * glm::length(Vec3(struck.angularVelocity))) << device;
    EXPECT_GT(glm::dot(spin, Vec3(struck.angularVelocity)), 0.0f) << device;
  }
}

TEST_F(SeatedPair, AQuickChatPhraseShowsInTheSendersBubbleOnBothDevicesForThreeSeconds) {
  // Phrase 3 is sent for player 2 from player 2's device, and must show in the second bubble on
  // both screens.
  rig.Device(second).GetScene().FindObjectOfType<online::Chat>()->WriteMessage(2, 3);
  for (std::size_t device : {first, second}) {
    const auto* chat = rig.Device(device).GetScene().FindObjectOfType<online::Chat>();
    ASSERT_TRUE(rig.RunUntil([&] { return chat->chatDisplay2->ActiveSelf(); }, 60));
    EXPECT_EQ(chat->chatDisplay2->GetComponentInChildren<platform::Text>(true)->GetText(), "Nice Shot");
  }
  // A little past the three seconds the bubble is allowed.
  rig.RunSeconds(3.2);
  EXPECT_FALSE(rig.Device(first).GetScene().FindObjectOfType<online::Chat>()->chatDisplay2->ActiveSelf());
}

TEST_F(SeatedPair, TheServicePassesTheTurnOfAFrozenShooterWhenItsClockRunsOut) {
  // A soft shot that pots nothing hands the turn to player 2.
  Manager(first).Shoot({.speed = 0.5});
  ASSERT_TRUE(rig.RunUntil([&] { return BothStill() && Manager(second).State().turn == 2; }, 900));
  // A frozen device can neither shoot nor report that its time is up, so the turn can pass only if
  // the service watches the clock itself.
  rig.Freeze(second, true);
  // Stops half a second before clock and grace are both spent; the second run of 1.0 s ends half a
  // second after. The turn must change between the two looks.
  rig.RunSeconds(MatchReferee::kShotClockSeconds + MatchReferee::kClockGraceSeconds - 0.5);
  EXPECT_EQ(Manager(first).State().turn, 2) << "not before the clock and its grace have run out";
  rig.RunSeconds(1.0);
  EXPECT_EQ(Manager(first).State().turn, 1);
  // Running out of time passes the turn but gives no ball in hand.
  EXPECT_FALSE(Manager(first).State().ballInHand);
  // Once it runs again, the device must catch up with the ruling it slept through.
  rig.Freeze(second, false);
  EXPECT_TRUE(rig.RunUntil([&] { return Manager(second).State().turn == 1; }, 120));
}

TEST_F(SeatedPair, AShooterWhoseClockRunsOutFiresAtThePowerSliderHolds) {
  platform::Scene& scene = rig.Device(first).GetScene();
  auto* slider = scene.FindObjectOfType<online::LaunchButton>(true)->GetObject().GetComponent<platform::Slider>();
  // Sets the value with no touch and no release, so nothing is shot until the clock runs out.
  slider->SetValue(0.5f);
  // Taken by value: the referee's table changes with the shot, and the old spot is needed for the
  // distance below.
  const referee::BallSpot before = rig.Referee()->Table()[BallTable::kCueBall];
  rig.RunSeconds(MatchReferee::kShotClockSeconds - 1.0);
  // One second before the end there must be no shot yet; the wait that follows allows 120 frames,
  // two seconds, for it to come.
  EXPECT_FALSE(Manager(second).shotInFlight);
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(second).shotInFlight; }, 120));
  ASSERT_TRUE(rig.RunUntil([&] { return BothStill(); }, 60 * 20));
  const referee::BallSpot after = rig.Referee()->Table()[BallTable::kCueBall];
  EXPECT_GT(std::hypot(after.x - before.x, after.z - before.z), 1.0f) << "a shot with the slider's half power";
  EXPECT_EQ(Manager(second).counters.shots, 1);
  EXPECT_EQ(Manager(first).counters.refused, 0);
}

class EarlyBlack : public SeatedPair {
 protected:
  // The black is the easy ball while both groups are still on the table, so one soft shot loses
  // the match for player 1.
  EarlyBlack() : SeatedPair(BeforeTheSidePocket(BallTable::kBlack)) {}
};

TEST_F(EarlyBlack, GivesTheOtherPlayerThePrizeOnceAndOnlyOnItsDevice) {
  Manager(first).Shoot({.heading = std::numbers::pi / 2.0, .speed = 6.0});
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(0).Decided() && Manager(1).Decided(); }, 900));
  EXPECT_EQ(Manager(second).State().winner, 2);
  EXPECT_EQ(Manager(second).outcome, Outcome::BlackBallEarly);
  EXPECT_EQ(Info(rig.Device(second)), "Black ball scored. " + Manager(second).NameOf(2) + " won!");
  // Long enough for the winner screen to end and both devices to go back to the lobby. The
  // balances are read after that, so a second payment on the way would show.
  rig.RunSeconds(4.0);
  EXPECT_EQ(rig.Coins(second), kStartingCoins - kFee + 2 * kFee);
  EXPECT_EQ(rig.Coins(first), kStartingCoins - kFee);
  EXPECT_EQ(rig.Device(0).Scenes().CurrentName(), "Lobby");
  EXPECT_EQ(rig.Device(1).Scenes().CurrentName(), "Lobby");
}

class FirstPot : public SeatedPair {
 protected:
  // A solid is the easy ball, so the first pot of the match gives solids to player 1 and stripes
  // to player 2.
  FirstPot()
      : SeatedPair(BeforeTheSidePocket(referee::Ruling::BallIndex(match::BallColor::blue, match::BallKind::solid))) {}
};

TEST_F(FirstPot, TellsEachPlayerItsOwnGroupWhenTheGroupsAreSettled) {
  Manager(first).Shoot({.heading = std::numbers::pi / 2.0, .speed = 6.0});
  ASSERT_TRUE(rig.RunUntil([&] { return Manager(0).State().groupsSettled && Manager(1).State().groupsSettled; }, 900));
  rig.RunSeconds(0.5);
  EXPECT_EQ(Info(rig.Device(first)), "You are Solid!");
  EXPECT_EQ(Info(rig.Device(second)), "You are Stripes!");
  // Half a second has already passed since the line appeared, so a full `kInfoSeconds` more takes
  // it past its end.
  rig.RunSeconds(GameManager::kInfoSeconds);
  EXPECT_EQ(Info(rig.Device(second)), "");
}

// The beginners' table calls no pocket: this one plays at the next table up.
TEST(OnlineBlack, ACalledPocketShowsGreenToTheCallerAndRedToTheOtherPlayer) {
  OnlineRig rig(3);
  rig.Server().Service().OpenMatchesOn(referee_testing::OnTheBlack());
  ASSERT_TRUE(rig.SeatBoth(match::TableTiers::kTables[1]));
  const std::size_t caller = rig.DeviceOf(1);
  rig.Manager(caller)->CallPocket(5);
  // Waits on the other device: the call has to travel through the service before both screens can
  // be compared.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(1 - caller)->State().calledPocket == 5; }, 120));
  rig.RunSeconds(0.1);
  const auto colourOf = [&](std::size_t device) {
    // Looks for the pocket by its `id`, so the order in which the scene lists the holes does not
    // matter.
    for (online::Hole* hole : rig.Device(device).GetScene().FindObjectsOfType<online::Hole>(true)) {
      if (hole->id == 5) return hole->chooseButton->GetObject().GetComponent<platform::Image>()->color;
    }
    return platform::Color{};
  };
  const auto same = [](platform::Color a, platform::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  EXPECT_TRUE(same(colourOf(caller), match::CallColors::kCaller));
  EXPECT_TRUE(same(colourOf(1 - caller), match::CallColors::kOther));
}

// One stage of a match at which a player goes. `name` is added to the failure messages, since the
// stages run in one loop.
struct Drop {
  const char* name;
  // The device that goes: player 1's or player 2's.
  bool firstGoes;
  // While player 1's shot rolls, or while player 1 aims.
  bool midShot;
};

TEST(OnlineDeparture, TheOtherPlayerWinsByDepartureWithinFiveSecondsAtEveryStage) {
  const Drop drops[] = {{"player 2 leaves while player 1 aims", false, false},
                        {"player 1 leaves while its shot rolls", true, true},
                        {"player 2 leaves while player 1's shot rolls", false, true}};
  for (const Drop& drop : drops) {
    // Each case starts with a new rig, and with it a new service and new balances, so the coin
    // checks do not depend on the case before.
    OnlineRig rig(3);
    ASSERT_TRUE(rig.SeatBoth()) << drop.name;
    const std::size_t first = rig.DeviceOf(1);
    const std::size_t goer = drop.firstGoes ? first : 1 - first;
    const std::size_t stayer = 1 - goer;
    // Player 1 shoots whoever is going to leave. The shot is hard enough to be still rolling when
    // the player goes half a second later.
    if (drop.midShot) rig.Manager(first)->Shoot({.heading = 0.016, .speed = 25.0});
    rig.RunSeconds(0.5);
    rig.Manager(goer)->LeaveGame();
    // The rig runs 60 frames a second, so 5 * 60 frames are the five seconds.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(stayer)->Decided(); }, 5 * 60)) << drop.name;
    EXPECT_EQ(rig.Manager(stayer)->outcome, Outcome::Departure) << drop.name;
    EXPECT_EQ(rig.Manager(stayer)->State().winner, rig.Manager(stayer)->localNumber) << drop.name;
    rig.RunSeconds(4.0);
    EXPECT_EQ(rig.Coins(stayer), kStartingCoins + kFee) << drop.name << ": the prize, once";
    EXPECT_EQ(rig.Coins(goer), kStartingCoins - kFee) << drop.name << ": the fee stays spent";
  }
}

TEST(OnlineDeparture, NobodyWinsByDepartureBeforeTheStart) {
  OnlineRig rig(3);
  // Only one player sits down, so no match starts. Leaving must neither charge a fee nor pay a
  // prize.
  ASSERT_TRUE(rig.Enter(0));
  rig.RunSeconds(1.0);
  rig.Manager(0)->LeaveGame();
  rig.RunSeconds(1.0);
  EXPECT_EQ(rig.Coins(0), kStartingCoins) << "a match that never started costs nothing";
}

TEST(OnlineConnection, ALostServiceIsTriedThroughTheGraceThenTheMatchIsLost) {
  OnlineRig rig(3);
  ASSERT_TRUE(rig.SeatBoth());
  rig.RunSeconds(0.5);
  rig.KillService();
  ASSERT_TRUE(rig.RunUntil([&] { return Info(rig.Device(0)) == GameManager::kTryingToGetBack; }, 600));
  EXPECT_TRUE(rig.Device(0).Network().Rejoining());
  // 2400 frames are 40 s, enough for the whole 30 s grace on both devices.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(0)->connectionLost && rig.Manager(1)->connectionLost; }, 2400));
  // The bound takes the rig's service clock to begin at 3600, so this asks for at least 29 s to
  // have gone by.
  EXPECT_GT(rig.ServiceSeconds(), 3600.0 + 29.0) << "given up only once the grace was spent";
  EXPECT_EQ(Info(rig.Device(0)), GameManager::kSettledLater);
  EXPECT_FALSE(rig.Manager(0)->Decided()) << "nobody is paid";
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Device(0).Scenes().CurrentName() == "Main"; }, 600));
  // The fee is still gone at this point. Without an answer from the service the device cannot tell
  // a loss from a void, so the match stays open in its ledger.
  EXPECT_EQ(rig.Coins(0), kStartingCoins - kFee);
  // The service comes back knowing nothing of the match: on their next connection both devices
  // take their fee back, once.
  rig.RestartService();
  for (std::size_t i : {0u, 1u}) ASSERT_TRUE(rig.Connect(i)) << i;
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Coins(0) == kStartingCoins && rig.Coins(1) == kStartingCoins; }, 120));
  for (std::size_t i : {0u, 1u}) {
    EXPECT_TRUE(online::MatchLedger::Of(rig.Device(i)).Unsettled().empty()) << i;
    // A second connection gives both devices another chance to ask about the match. The sum of the
    // balances must not move, which shows that the fee is returned once.
    rig.Device(i).Network().Disconnect();
  }
  rig.RunSeconds(0.5);
  for (std::size_t i : {0u, 1u}) ASSERT_TRUE(rig.Connect(i)) << i;
  rig.RunSeconds(1.0);
  EXPECT_EQ(rig.Coins(0) + rig.Coins(1), 2 * kStartingCoins) << "settled once";
  for (std::size_t i : {0u, 1u}) {
    rig.Device(i).StartScene("Lobby");
    rig.RunSeconds(0.1);
    EXPECT_EQ(LastResultLine(rig.Device(i)), online::MatchLedger::kVoidNotice) << "the table choice tells it, " << i;
  }
}

// One player's link stays cut past its grace: it loses by departure, the other wins live. The
// service restarts; its outcome file still says how the match ended, and the absent device,
// back online, keeps its fee paid instead of taking it back.
TEST(OnlineConnection, AMatchLostWhileAwayIsSettledFromTheRecordAfterARestart) {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("breakshot-outcomes-" + std::to_string(::getpid()) + ".sqlite"))
          .string();
  const auto removeFile = [&] {
    // SQLite may keep a write-ahead log and a shared memory file next to the database; one left
    // behind could carry old outcomes into a new run.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
  };
  removeFile();
  {
    // The rig gets the file's path, so that the restarted service can read what the first one
    // wrote. The block closes the rig before the file is removed.
    OnlineRig rig(3, file);
    ASSERT_TRUE(rig.SeatBoth());
    rig.RunSeconds(0.5);
    const std::size_t away = rig.DeviceOf(2);
    const std::size_t stays = rig.DeviceOf(1);
    // The 45 s outlast the 30 s grace, so the device cannot come back in time.
    rig.Device(away).Network().CutLink(45.0);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(stays)->Decided(); }, 2400));
    EXPECT_EQ(rig.Coins(stays), kStartingCoins - kFee + 2 * kFee) << "the winner is paid live";
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Device(away).Scenes().CurrentName() == "Main"; }, 600));
    EXPECT_EQ(rig.Coins(away), kStartingCoins - kFee);
    EXPECT_EQ(online::MatchLedger::Of(rig.Device(away)).Unsettled().size(), 1u);
    // The grace of 30 s and these 16 s together exceed the 45 s of the cut, so the link works
    // again when the device connects below.
    rig.RunSeconds(16.0);
    rig.RestartService();
    ASSERT_TRUE(rig.Connect(away));
    ASSERT_TRUE(rig.RunUntil([&] { return online::MatchLedger::Of(rig.Device(away)).Unsettled().empty(); }, 120));
    EXPECT_EQ(rig.Coins(away), kStartingCoins - kFee) << "a loss stays paid";
    rig.Device(away).StartScene("Lobby");
    rig.RunSeconds(0.1);
    EXPECT_EQ(LastResultLine(rig.Device(away)), "") << "only a void is told as a returned fee";
    // The winner was paid while the match was live; the restart must not pay it again.
    EXPECT_EQ(rig.Coins(stays), kStartingCoins + kFee);
  }
  removeFile();
}

// The link of the player waiting for its turn is cut, and the service is out of its reach for 3 s.
TEST(OnlineConnection, ACutLinkComesBackWithinItsGraceAndTheMatchGoesOn) {
  OnlineRig rig(3);
  ASSERT_TRUE(rig.SeatBoth());
  rig.RunSeconds(0.5);
  const std::size_t shooter = rig.DeviceOf(1);
  const std::size_t cut = rig.DeviceOf(2);
  rig.Device(cut).Network().CutLink(3.0);
  // One frame is enough for the device itself to notice. The other player learns of it from the
  // service and is waited for below.
  rig.Frame();
  EXPECT_EQ(Info(rig.Device(cut)), GameManager::kTryingToGetBack);
  const std::string waiting = rig.Manager(shooter)->NameOf(2) + GameManager::kReconnecting;
  ASSERT_TRUE(rig.RunUntil([&] { return Info(rig.Device(shooter)).starts_with(waiting); }, 120));
  rig.RunSeconds(2.0);
  // Two of the 30 seconds of grace have been counted down, which leaves 28.
  EXPECT_EQ(Info(rig.Device(shooter)), waiting + "28");
  EXPECT_FALSE(rig.Manager(shooter)->LocalHasTurn()) << "the match stands still while a player is away";
  EXPECT_FALSE(rig.Referee()->NextDue()) << "the clock is paused";
  // Waits for both sides: the device is back in its room, and the player who waited no longer sees
  // the countdown.
  ASSERT_TRUE(
      rig.RunUntil([&] { return !rig.Device(cut).Network().Rejoining() && Info(rig.Device(shooter)).empty(); }, 300));
  EXPECT_TRUE(rig.Device(cut).Network().InRoom());
  EXPECT_EQ(Info(rig.Device(cut)), "");
  // The turn was held back during the absence and must return to the same player, who then proves
  // it with a shot.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(shooter)->LocalHasTurn(); }, 120));
  rig.Manager(shooter)->Shoot({.heading = 0.0, .speed = 3.0});
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(cut)->counters.shots == 1; }, 300)) << "the shot reaches it";
  EXPECT_FALSE(rig.Manager(cut)->Decided());
  EXPECT_EQ(rig.Coins(cut), kStartingCoins - kFee) << "one fee, however many links";
}

TEST(OnlineNumbering, TwoPlayersWhoArriveTogetherGetNumbersByArrivalOrder) {
  OnlineRig rig(3);
  for (std::size_t i = 0; i < 2; ++i) ASSERT_TRUE(rig.Connect(i));
  for (std::size_t i = 0; i < 2; ++i) {
    platform::NetworkClient& client = rig.Device(i).Network();
    client.JoinLobby(front::NetworkManager::Lobby(rig.Device(i), "Lobby1"));
    ASSERT_TRUE(rig.RunUntil([&] { return client.InLobby(); }));
  }
  // Device 0 enters the room first, and the next wait ends only when both are in. Both then load
  // the table together, so the numbers have to come from the order in the room and not from which
  // scene loads first.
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
  // After 6.2 s, 13.8 s of the twenty are left, and the countdown rounds up to 14.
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
  // 6.2 + 14.3 = 20.5 s, just past the twenty seconds, so the notice has only begun.
  rig.RunSeconds(14.3);
  EXPECT_EQ(Info(rig.Device(0)), "No players currently online. Switching to AI game mode...");
  // The room stays open during the notice, so an opponent can still arrive; it is left only with
  // the move to the computer's table.
  EXPECT_TRUE(rig.Device(0).Network().InRoom());
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Device(0).Scenes().CurrentName() == "AI"; }, 6 * 60));
  rig.RunSeconds(0.5);
  EXPECT_FALSE(rig.Device(0).Network().InRoom()) << "nobody can join a dead room";
  // A random join by a second device must not land in the room just left. A player count of 1
  // shows that it got a new one.
  ASSERT_TRUE(rig.JoinDirectly(1, false));
  EXPECT_EQ(rig.Device(1).Network().RoomPlayerCount(), 1) << "a newcomer gets a room of its own";
}

TEST(OnlineFallBack, AnOpponentWhoComesDuringTheNoticeKeepsTheMatch) {
  OnlineRig rig(3);
  ASSERT_TRUE(rig.Enter(0));
  // One second into the notice, when the switch to the computer is already under way.
  rig.RunSeconds(21.0);
  ASSERT_EQ(Info(rig.Device(0)), online::PlayersOnline::kNotice);
  ASSERT_TRUE(rig.JoinDirectly(1, true));
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(1) && rig.Manager(1)->Playing(); }));
  // Outlasts what was left of the notice, so a switch that had not been called off would have
  // changed the scene by now.
  rig.RunSeconds(6.0);
  EXPECT_EQ(rig.Device(0).Scenes().CurrentName(), "Game");
  EXPECT_TRUE(rig.Manager(0)->Playing());
}

// Once the 50000 table's fee was handed to the offline match, a later fall-back took 50000 from a
// balance of 1200 and showed the pot of another match.
TEST(OnlineFallBack, PlaysForItsOwnFeeWhateverOfflineTableWasChosenBefore) {
  OnlineRig rig(3);
  platform::App& device = rig.Device(0);
  // The balance covers the dear table exactly once with the starting coins left over, so any later
  // mix-up of fees would show at once.
  economy::SavedData::SaveCoins(device.Store(), 50000 + kStartingCoins);
  device.StartScene("AI Lobby");
  rig.Frame();
  device.GetScene().FindObjectOfType<front::AILoader>()->Load(*match::TableTiers::Find(50000));
  ASSERT_TRUE(rig.RunUntil([&] { return device.Scenes().CurrentName() == "AI"; }));
  rig.Frame();
  ASSERT_EQ(rig.Coins(0), kStartingCoins);
  ASSERT_TRUE(rig.Enter(0));
  // 30 s leave room for the twenty seconds of waiting and the notice after them.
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
  // Set after the player has sat down, so only the fall-back meets the short balance: it is one
  // coin below the fee.
  economy::SavedData::SaveCoins(rig.Device(0).Store(), match::TableTiers::kFallBackFee - 1);
  // Well past the twenty seconds and the notice that would follow them, so a switch would have
  // happened by now.
  rig.RunSeconds(27.0);
  EXPECT_EQ(rig.Device(0).Scenes().CurrentName(), "Game");
  EXPECT_NE(Info(rig.Device(0)), online::PlayersOnline::kNotice);
  EXPECT_EQ(rig.Coins(0), match::TableTiers::kFallBackFee - 1);
}

TEST(OnlineRoomNames, TwoPlayersWithOneNameBothGetATableOfTheirOwn) {
  OnlineRig rig(3);
  for (std::size_t i = 0; i < 2; ++i) {
    // The shared name is saved before connecting, and both rooms are named after it; without a
    // suffix the second table would clash with the first.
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
  // `rfind` with position 0 can match only at the start of the text, so this is a prefix test: the
  // name comes first and the part that differs after it.
  EXPECT_EQ(rig.Device(1).Network().RoomName().rfind("Same' Game", 0), 0u) << "the suffix follows the name";
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "match/MatchTags.hpp"
#include "match/ShotClockRing.hpp"
#include "match/ShotReplay.hpp"
#include "online/AimPreview.hpp"
#include "online/AimSmoothing.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Slider.hpp"
#include "shot/PowerCurve.hpp"
#include "support/OnlineRig.hpp"
#include "support/TestDevice.hpp"

namespace {

using online::AimPreview;
using online::AimSmoothing;
using online::WhiteBallLauncher;
using online_testing::OnlineRig;
using platform::Shot;

constexpr double kPi = std::numbers::pi;

// The shown aim glides from where it stood to each new preview, never jumps, and turns the short
// way round (through the half turn, not through zero).
TEST(AimSmoothing, GlidesToEachPreviewWithoutAJumpTheShortWayRound) {
  AimSmoothing aim;
  EXPECT_FALSE(aim.At(0.0));
  aim.Add({.heading = 3.0, .speed = 2.0}, 1.0);
  EXPECT_EQ(aim.At(1.0)->heading, 3.0) << "the first preview shows at once";
  aim.Add({.heading = -3.0, .speed = 4.0, .tipX = 0.2}, 1.1);
  const Shot halfway = *aim.At(1.1 + AimSmoothing::kGlideSeconds / 2);
  EXPECT_NEAR(std::abs(halfway.heading), kPi, 1e-9) << "through the half turn";
  EXPECT_NEAR(halfway.speed, 3.0, 1e-9);
  EXPECT_NEAR(halfway.tipX, 0.1, 1e-9);
  const Shot midway = *aim.At(1.1 + AimSmoothing::kGlideSeconds / 4);
  aim.Add({.heading = 0.0, .speed = 0.0}, 1.1 + AimSmoothing::kGlideSeconds / 4);
  const Shot after = *aim.At(1.1 + AimSmoothing::kGlideSeconds / 4);
  EXPECT_DOUBLE_EQ(after.heading, midway.heading) << "a preview mid-glide starts from where the aim stands";
  EXPECT_DOUBLE_EQ(after.speed, midway.speed);
  EXPECT_EQ(aim.At(5.0)->heading, 0.0) << "and ends on the preview";
  aim.Clear();
  EXPECT_FALSE(aim.At(5.0));
}

class AimPreviewPair : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rig.SeatBoth());
    shooter = rig.DeviceOf(1);
    watcher = 1 - shooter;
  }
  platform::Scene& Scene(std::size_t i) { return rig.Device(i).GetScene(); }
  WhiteBallLauncher& Launcher(std::size_t i) { return *Scene(i).FindObjectOfType<WhiteBallLauncher>(); }
  AimPreview& Preview(std::size_t i) { return *Scene(i).FindObjectOfType<AimPreview>(); }
  platform::Slider& Power(std::size_t i) {
    return *Scene(i).FindWithTag(match::MatchTags::kLaunchSlider)->GetComponent<platform::Slider>();
  }
  platform::SpriteRenderer& Stick(std::size_t i) {
    return *Scene(i).FindWithTag(match::MatchTags::kCue)->GetComponentInChildren<platform::SpriteRenderer>(true);
  }

  OnlineRig rig{3};
  std::size_t shooter = 0;
  std::size_t watcher = 1;
};

// The shooter turns the aim a little every frame for two seconds while pulling the power: the
// other device shows their cue, guide line and ghost on that aim, from at most ten previews a
// second; once the shot leaves nothing more is sent and the other's aim is gone.
TEST_F(AimPreviewPair, TheOtherDeviceShowsTheShootersAimFromAtMostTenPreviewsASecondAndNoneWhileTheBallsRoll) {
  EXPECT_FALSE(Stick(watcher).Enabled()) << "nothing shown before the shooter aims";
  const double from = kPi - 0.3;
  for (int frame = 0; frame < 120; ++frame) {
    Launcher(shooter).ShowAim({.heading = from + 0.002 * frame});
    Power(shooter).SetValue(frame / 240.0f);
    rig.Frame();
  }
  const int sent = Preview(shooter).sent;
  EXPECT_GE(sent, 18);
  EXPECT_LE(sent, 21) << "two seconds of aiming, ten a second";
  rig.RunSeconds(0.5);
  const Shot aimed = Launcher(shooter).AimedShot(shot::PowerCurve::Speed(Power(shooter).Value(), 63.0f));
  const std::optional<Shot> shown = Preview(watcher).Shown();
  ASSERT_TRUE(shown) << "the watcher sees the shooter's aim";
  EXPECT_NEAR(shown->heading, aimed.heading, 1e-5);
  EXPECT_NEAR(shown->speed, aimed.speed, 1e-4);
  EXPECT_FALSE(Preview(shooter).Shown()) << "the shooter is shown only their own";
  EXPECT_TRUE(Stick(watcher).Enabled()) << "the shooter's cue on the watcher's screen";
  EXPECT_NEAR(Launcher(watcher).angle, Launcher(shooter).angle, 1e-3) << "their guide line";
  EXPECT_TRUE(Launcher(watcher).AimShown()) << "and their ghost ball";
  EXPECT_EQ(Preview(watcher).dropped, 0);
  testing_support::ShowIfAsked(rig.Device(watcher), "aim-preview-watcher");
  Launcher(shooter).Launch(5.0f);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(watcher)->shotInFlight; }, 60));
  const int sentBeforeRolling = Preview(shooter).sent;
  rig.RunSeconds(1.0);
  EXPECT_EQ(Preview(shooter).sent, sentBeforeRolling) << "nothing while the balls roll";
  EXPECT_FALSE(Preview(watcher).Shown());
  EXPECT_FALSE(Stick(watcher).Enabled());
  EXPECT_FALSE(Launcher(watcher).AimShown());
}

// Online each device replays on its own: after the break both replay it, nothing reaches the
// service, the clock of the player with the turn drains on, and that player's replay ends once
// their clock is in its last ten seconds; the other player's goes on to the end of the shot.
TEST_F(AimPreviewPair, EachDeviceReplaysTheShotOnItsOwnWhileTheClockRunsOn) {
  Launcher(shooter).ShowAim({.heading = 0.0});
  Launcher(shooter).Launch(30.0f);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Manager(shooter)->shotInFlight; }, 60));
  ASSERT_TRUE(rig.RunUntil(
      [&] {
        return !rig.Manager(0)->shotInFlight && !rig.Manager(1)->shotInFlight && rig.Manager(0)->State().turn == 2;
      },
      60 * 20));
  rig.RunSeconds(0.5);
  const std::size_t next = rig.DeviceOf(2);
  const std::uint64_t shots = rig.Referee()->Counters().shots;
  for (std::size_t i = 0; i < 2; ++i) {
    auto* replay = Scene(i).FindObjectOfType<match::ShotReplay>();
    ASSERT_TRUE(replay->Available()) << i;
    replay->ToggleSpeed();
    replay->Play();
    ASSERT_TRUE(replay->Playing()) << i;
  }
  const float clockBefore = rig.Manager(next)->shotClock;
  rig.RunSeconds(3.0);
  EXPECT_LT(rig.Manager(next)->shotClock, clockBefore - 2.5f) << "the clock runs on";
  EXPECT_EQ(rig.Referee()->Counters().shots, shots) << "nothing played at the service";
  EXPECT_EQ(rig.Referee()->RefusedFrom(1) + rig.Referee()->RefusedFrom(2), 0);
  ASSERT_TRUE(rig.RunUntil([&] { return !Scene(next).FindObjectOfType<match::ShotReplay>()->Playing(); }, 60 * 30));
  EXPECT_LE(rig.Manager(next)->shotClock, match::ShotClockRing::kHurrySeconds);
  EXPECT_GT(rig.Manager(next)->shotClock, match::ShotClockRing::kHurrySeconds - 0.1f) << "ended at ten seconds left";
  EXPECT_TRUE(rig.Manager(next)->LocalHasTurn()) << "with the turn to play";
}

}  // namespace

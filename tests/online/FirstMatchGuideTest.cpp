// The first-match guide online: the player to shoot is shown the hint, the other device nothing.
#include <gtest/gtest.h>

#include "platform/core/Scene.hpp"
#include "shot/FirstMatchGuide.hpp"
#include "support/OnlineRig.hpp"

namespace {

using shot::FirstMatchGuide;

TEST(OnlineFirstMatchGuide, OnlyThePlayerToShootIsShownTheHint) {
  online_testing::OnlineRig rig;
  ASSERT_TRUE(rig.SeatBoth());
  rig.RunSeconds(2.5);
  const std::size_t breaker = rig.DeviceOf(1);
  const auto guideOn = [&](std::size_t device) {
    return rig.Device(device).GetScene().FindObjectOfType<FirstMatchGuide>();
  };
  ASSERT_NE(guideOn(breaker), nullptr);
  ASSERT_NE(guideOn(1 - breaker), nullptr);
  EXPECT_EQ(guideOn(breaker)->Showing(), shot::Hint::Aim);
  EXPECT_EQ(guideOn(1 - breaker)->Showing(), std::nullopt) << "the other player's turn";
  EXPECT_FALSE(rig.Device(1 - breaker).GetScene().Find("Hint", true)->ActiveSelf());
}

}  // namespace

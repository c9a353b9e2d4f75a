/*
 * Opens each of three reward screens on a fresh device, injects the escape key and expects the
 * main scene within two frames.
 */
#include <gtest/gtest.h>

#include "EconomyDevice.hpp"

namespace {

TEST(RewardScreensTest, TheBackKeyReturnsToTheMainMenu) {
  for (const char* screen : {"Cue Shop Scene", "Avatar Scene", "Bonus Scene"}) {
    economy_testing::EconomyDevice device;
    device.Start(screen);
    ASSERT_EQ(device.Current(), screen);
    device.app.GetInput().InjectKey("escape");
    device.Frames(2);
    EXPECT_EQ(device.Current(), "Main") << screen;
  }
}

}  // namespace

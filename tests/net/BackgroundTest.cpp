/*
 * Sends one of two devices sharing a room to the background, and checks that its clock and the
 * room's messages go on while it is in the room and that the clock stops once it has left.
 */
#include <gtest/gtest.h>

#include "net/LoopbackRig.hpp"
#include "platform/net/NetworkClient.hpp"

namespace {
using net_testing::LoopbackRig;

TEST(Background, AnOnlineMatchKeepsSteppingAwayAndTheRoomStillHearsItsPlayers) {
  LoopbackRig rig(2);
  const auto lobby = platform::MakeLobby("Pairs1");
  ASSERT_TRUE(rig.Connect(0) && rig.Connect(1));
  ASSERT_TRUE(rig.Matchmake(0, lobby) && rig.Matchmake(1, lobby));
  platform::App& away = rig.Device(1);
  away.EnterBackground();
  ASSERT_TRUE(away.RunsInBackground());

  const double before = away.GetClock().Now();
  ASSERT_TRUE(rig.Client(0).Instantiate("Player", {}, {1, 0, 0, 0}));
  EXPECT_TRUE(rig.RunUntil([&] { return away.GetScene().Find("Player") != nullptr; }))
      << "the device in the background still takes the room's messages";
  EXPECT_GT(away.GetClock().Now(), before);

  rig.Client(1).LeaveRoom();
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.Client(1).InRoom(); }));
  const double left = away.GetClock().Now();
  // The rig goes on driving frames here, so an unchanged clock means the device itself stood
  // still.
  rig.RunFrames(30);
  EXPECT_EQ(away.GetClock().Now(), left) << "out of the match, the device stands still while away";
}

}  // namespace

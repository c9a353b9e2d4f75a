/*
 * Takes clients of a loopback service through connecting, leaving, refusal and loss, and checks
 * the state, player count and notices each leads to. A test makes its request, then RunUntil runs
 * frames until the outcome shows or the wait gives up, since outcomes arrive in later frames. The
 * time-out tests measure by the device's own clock.
 */
#include <gtest/gtest.h>

#include "net/LoopbackRig.hpp"
#include "platform/net/NetworkClient.hpp"

namespace {
using net_testing::LoopbackRig;
using platform::ConnectionState;

TEST(Connection, ConnectsAndCountsEveryPlayerOfTheVersionIncludingItself) {
  LoopbackRig rig(3);
  ASSERT_TRUE(rig.Connect(0));
  EXPECT_EQ(rig.Client(0).State(), ConnectionState::OnMaster);
  EXPECT_EQ(rig.Client(0).PlayersOnline(), 1);

  ASSERT_TRUE(rig.Connect(1));
  ASSERT_TRUE(rig.Connect(2, "2.0"));
  EXPECT_EQ(rig.Client(1).PlayersOnline(), 2);
  EXPECT_EQ(rig.Client(2).PlayersOnline(), 1) << "another game version is not counted";
  // The earlier player learns the new count from its next keep-alive.
  EXPECT_TRUE(rig.RunUntil([&] { return rig.Client(0).PlayersOnline() == 2; }, 300));
}

TEST(Connection, AnsweredWithTheConnectedNoticeAgainAfterLeavingARoom) {
  LoopbackRig rig(1);
  ASSERT_TRUE(rig.Connect(0));
  ASSERT_TRUE(rig.Matchmake(0, platform::MakeLobby("Pairs1")));
  // Drops the notices from connecting and joining; otherwise the wait below would be met at once
  // by the first "connected" and the exact list would not match.
  rig.Notices(0).notices.clear();
  rig.Client(0).LeaveRoom();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Notices(0).Heard("connected"); }));
  EXPECT_EQ(rig.Notices(0).notices, (std::vector<std::string>{"left room", "connected"}));
  EXPECT_EQ(rig.Client(0).State(), ConnectionState::OnMaster);
  EXPECT_FALSE(rig.Client(0).InLobby()) << "leaving a room returns to the master, not to the lobby";
}

TEST(Connection, DisconnectingTellsTheDeviceAndTheRoom) {
  LoopbackRig rig(2);
  const auto lobby = platform::MakeLobby("Pairs1");
  ASSERT_TRUE(rig.Connect(0) && rig.Connect(1));
  ASSERT_TRUE(rig.Matchmake(0, lobby) && rig.Matchmake(1, lobby));
  rig.Client(1).Disconnect();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Notices(1).Heard("disconnected"); }));
  EXPECT_EQ(rig.Client(1).State(), ConnectionState::Disconnected);
  EXPECT_TRUE(rig.RunUntil([&] { return rig.Notices(0).Heard("player left 2"); }));
  EXPECT_EQ(rig.Client(0).RoomPlayerCount(), 1);
}

TEST(Connection, ANameTheServiceRefusesEndsTheConnectionWithItsReasonAtOnce) {
  LoopbackRig rig(1);
  // One byte over the 64 that the expected reason allows.
  rig.Client(0).SetPlayerName(std::string(65, 'n'));
  ASSERT_TRUE(rig.Client(0).ConnectUsingSettings("1.2"));
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Notices(0).Heard("disconnected"); }));
  EXPECT_EQ(rig.Notices(0).disconnectReason,
            "the service closed the connection: the name is over 64 bytes or holds control characters");
}

TEST(Connection, TheServiceGoingAwayIsANotice) {
  LoopbackRig rig(1);
  ASSERT_TRUE(rig.Connect(0));
  rig.KillService();
  EXPECT_TRUE(rig.RunUntil([&] { return rig.Notices(0).Heard("disconnected"); }));
  EXPECT_EQ(rig.Client(0).State(), ConnectionState::Disconnected);
}

TEST(Connection, NoServiceAnsweringIsANotice) {
  LoopbackRig rig(1);
  // Read while the service still runs, so that the address tried below is one where it has just
  // stopped listening.
  const std::uint16_t port = rig.Port();
  rig.KillService();
  rig.Client(0).Settings().serverUrl = "ws://127.0.0.1:" + std::to_string(port);
  ASSERT_TRUE(rig.Client(0).ConnectUsingSettings("1.2"));
  EXPECT_TRUE(rig.RunUntil([&] { return rig.Notices(0).Heard("disconnected"); }));
  EXPECT_FALSE(rig.Notices(0).Heard("connected"));
}

// Liveness is kept in frame time: a device that hears nothing back gives up on the service.
TEST(Connection, AFrozenServiceIsGivenUpWithinThirtySeconds) {
  LoopbackRig rig(1);
  ASSERT_TRUE(rig.Connect(0));
  ASSERT_TRUE(rig.Matchmake(0, platform::MakeLobby("Pairs1")));
  rig.FreezeService();
  const double frozenAt = rig.Device(0).GetClock().Now();
  // The wait is limited in frames, the bound below in clock seconds: a disconnect that never comes
  // fails here, one that comes too late fails there.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Notices(0).Heard("disconnected"); }, 40 * 60));
  EXPECT_LE(rig.Device(0).GetClock().Now() - frozenAt, 30.0);
  EXPECT_EQ(rig.Client(0).LastDisconnectCause(), platform::DisconnectCause::Lost);
  EXPECT_FALSE(rig.Client(0).InRoom());
}

TEST(Connection, AServiceThatNeverGreetsIsGivenUpWithinTenSeconds) {
  LoopbackRig rig(1);
  // Frozen before the client connects, so the loss counts as Unreachable; the test above freezes
  // it after joining a room and gets Lost.
  rig.FreezeService();
  const double startedAt = rig.Device(0).GetClock().Now();
  ASSERT_TRUE(rig.Client(0).ConnectUsingSettings("1.2"));
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Notices(0).Heard("disconnected"); }, 15 * 60));
  EXPECT_LE(rig.Device(0).GetClock().Now() - startedAt, 10.0);
  EXPECT_FALSE(rig.Notices(0).Heard("connected"));
  EXPECT_EQ(rig.Client(0).LastDisconnectCause(), platform::DisconnectCause::Unreachable);
}

TEST(Connection, ASpellOfSlowFramesOrOneLongFrameKeepsTheConnection) {
  LoopbackRig rig(1);
  ASSERT_TRUE(rig.Connect(0));
  // Forty frames of 1.0 add up to more than the 30 seconds within which a frozen service is given
  // up, yet this one still answers, so the connection must hold.
  for (int second = 0; second < 40; ++second) rig.Frame(1.0);
  rig.Frame(15.0);
  // Gives a disconnect set off by the long frame time to show before the checks.
  rig.RunFrames(60);
  EXPECT_FALSE(rig.Notices(0).Heard("disconnected"));
  EXPECT_EQ(rig.Client(0).State(), ConnectionState::OnMaster);
}

TEST(Connection, NoticesArriveBetweenFramesNotDuringTheCall) {
  LoopbackRig rig(1);
  rig.Client(0).SetOfflineMode(true);
  rig.Client(0).CreateRoom("solo", {});
  // The room is made offline, with no service to wait for, and still the notice is held back until
  // the next frame.
  EXPECT_TRUE(rig.Notices(0).notices.empty());
  rig.Frame();
  EXPECT_EQ(rig.Notices(0).notices, std::vector<std::string>{"joined room"});
}

}  // namespace

/*
 * Sends several in-process devices through lobbies into rooms of a real service and compares where
 * they end up. Each test builds its own rig, so room counts read from the service's metrics cover
 * that test alone. A recorded "random failed" means the device found no open room to join, and its
 * absence means it took a seat in an existing one.
 */
#include <gtest/gtest.h>

#include "net/LoopbackRig.hpp"
#include "platform/net/NetworkClient.hpp"

namespace {
using net_testing::LoopbackRig;

TEST(Matchmaking, RandomJoinFindsTheOpenRoomAndSkipsFullOnes) {
  LoopbackRig rig(3);
  const auto lobby = platform::MakeLobby("Pairs1");
  for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(rig.Connect(i));
  ASSERT_TRUE(rig.Matchmake(0, lobby));
  EXPECT_TRUE(rig.Notices(0).Heard("random failed"));
  EXPECT_EQ(rig.Client(0).CurrentLobby(), lobby) << "the current lobby is the very descriptor joined";

  ASSERT_TRUE(rig.Matchmake(1, lobby));
  EXPECT_FALSE(rig.Notices(1).Heard("random failed"));
  EXPECT_EQ(rig.Client(1).RoomName(), rig.Client(0).RoomName());
  EXPECT_EQ(rig.Client(1).LocalActor(), 2);
  // Device 0 learns of the newcomer through a separate message, so its count is waited for instead
  // of read at once.
  EXPECT_TRUE(rig.RunUntil([&] { return rig.Client(0).RoomPlayerCount() == 2; }));
  EXPECT_TRUE(rig.Notices(0).Heard("player entered 2"));

  ASSERT_TRUE(rig.Matchmake(2, lobby));
  EXPECT_TRUE(rig.Notices(2).Heard("random failed")) << "the full room is skipped";
  EXPECT_NE(rig.Client(2).RoomName(), rig.Client(0).RoomName());
  EXPECT_EQ(rig.Client(0).RoomPlayerCount(), 2);
}

TEST(Matchmaking, LobbiesAndGameVersionsAreKeptApart) {
  LoopbackRig rig(3);
  ASSERT_TRUE(rig.Connect(0) && rig.Connect(1) && rig.Connect(2, "2.0"));
  ASSERT_TRUE(rig.Matchmake(0, platform::MakeLobby("Pairs3")));
  ASSERT_TRUE(rig.Matchmake(1, platform::MakeLobby("Pairs2")));
  ASSERT_TRUE(rig.Matchmake(2, platform::MakeLobby("Pairs3")));
  EXPECT_TRUE(rig.Notices(1).Heard("random failed"));
  EXPECT_TRUE(rig.Notices(2).Heard("random failed"));
  EXPECT_EQ(rig.Client(0).RoomPlayerCount(), 1);
  // Devices 0 and 2 share a lobby name but not a version, and devices 0 and 1 share a version but
  // not a lobby. Three rooms show that either difference alone keeps players apart.
  EXPECT_EQ(rig.Server().Service().Metrics().rooms, 3u);
}

TEST(Matchmaking, SimultaneousRandomJoinsNeitherDoubleCreateNorOverfill) {
  constexpr std::size_t kDevices = 5;
  LoopbackRig rig(kDevices);
  const auto lobby = platform::MakeLobby("Pairs1");
  for (std::size_t i = 0; i < kDevices; ++i) {
    ASSERT_TRUE(rig.Connect(i));
    // Matchmake would seat one device before the next could ask, so the recorder's callback
    // creates the room here instead.
    rig.Notices(i).createOnRandomFailure = true;
    rig.Client(i).JoinLobby(lobby);
  }
  // All five must be in the lobby first, or the joins below would not compete.
  ASSERT_TRUE(rig.RunUntil([&] {
    for (std::size_t i = 0; i < kDevices; ++i) {
      if (!rig.Client(i).InLobby()) return false;
    }
    return true;
  }));
  // Everyone asks in the same frame.
  for (std::size_t i = 0; i < kDevices; ++i) rig.Client(i).JoinRandomRoom();
  ASSERT_TRUE(rig.RunUntil([&] {
    for (std::size_t i = 0; i < kDevices; ++i) {
      if (!rig.Client(i).InRoom()) return false;
    }
    return true;
  }));
  rig.RunFrames(5);
  std::map<std::string, int> occupancy;
  for (std::size_t i = 0; i < kDevices; ++i) ++occupancy[rig.Client(i).RoomName()];
  EXPECT_EQ(occupancy.size(), 3u) << "five players in rooms for two make three rooms";
  for (const auto& [room, players] : occupancy) EXPECT_LE(players, 2) << room;
  // The service's own count also catches a room that was created but holds none of the five
  // devices.
  EXPECT_EQ(rig.Server().Service().Metrics().rooms, 3u);
}

TEST(Matchmaking, CreatingARoomWhoseNameIsTakenFails) {
  LoopbackRig rig(2);
  ASSERT_TRUE(rig.Connect(0) && rig.Connect(1));
  rig.Client(0).CreateRoom("ann' Game", {.maxPlayers = 2});
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Client(0).InRoom(); }));
  rig.Client(1).CreateRoom("ann' Game", {.maxPlayers = 2});
  EXPECT_TRUE(rig.RunUntil([&] { return rig.Notices(1).Heard("create failed"); }));
  EXPECT_FALSE(rig.Client(1).InRoom());
}

}  // namespace

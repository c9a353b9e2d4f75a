#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "net/FleetRig.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/net/NetworkView.hpp"

namespace {
using net_testing::FleetRig;
using net_testing::ProbeOf;

class Fleet : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!support::RedisProcess::Installed()) GTEST_SKIP() << "redis-server is not installed: skipping";
  }
  void StartFleet(std::size_t nodes, server::FleetTimings timings = FleetRig::kTimings) {
    if (const auto problem = rig.Start(nodes, timings)) FAIL() << *problem;
  }

  std::size_t ConnectedDevice(std::size_t node) {
    const std::size_t device = rig.AddDevice(node);
    EXPECT_TRUE(rig.Connect(device));
    return device;
  }

  bool AllInRooms(const std::vector<std::size_t>& devices) {
    return rig.RunUntil([&] {
      for (std::size_t i : devices) {
        if (!rig.Client(i).InRoom()) return false;
      }
      return true;
    });
  }

  // The open seats the directory offers in node `id`'s rooms.
  std::size_t SeatsOf(const std::string& id) {
    std::size_t seats = 0;
    for (const auto& key : rig.Ask({"KEYS", "breakshot:seats:*"}).elements) {
      for (const auto& room : rig.Ask({"ZRANGE", key.text, "0", "-1"}).elements)
        seats += room.text.starts_with(id + "/");
    }
    return seats;
  }

  // Every entry the directory holds for node `id`'s rooms: open seats and room names.
  std::size_t DirectoryEntriesOf(const std::string& id) {
    std::size_t entries = SeatsOf(id);
    const auto names = rig.Ask({"HGETALL", "breakshot:names"}).elements;
    for (std::size_t i = 1; i < names.size(); i += 2) entries += names[i].text.starts_with(id + "/");
    return entries;
  }

  // Instantiates a "Player" on device `from` and calls Note_RPC on it; true once `to` has it.
  bool CallFlows(std::size_t from, std::size_t to, const std::string& note) {
    platform::GameObject* mine = rig.Client(from).Instantiate("Player", {}, {1, 0, 0, 0});
    if (!mine) return false;
    auto& view = *mine->GetComponent<platform::NetworkView>();
    platform::RemoteCall(view, "Note_RPC", platform::Delivery::All, note);
    return rig.RunUntil([&] {
      platform::NetworkView* copy = rig.Client(to).FindView(view.ViewId());
      auto* probe = copy ? ProbeOf(&copy->GetObject()) : nullptr;
      return probe && !probe->calls.empty() && probe->calls.back().starts_with("Note " + note);
    });
  }

  const platform::LobbyHandle lobby = platform::MakeLobby("Pairs1");
  FleetRig rig;
};

TEST_F(Fleet, RandomJoinsRacingAcrossNodesNeverOverfillARoom) {
  StartFleet(3);
  std::vector<std::size_t> devices;
  for (std::size_t i = 0; i < 12; ++i) devices.push_back(ConnectedDevice(i % 3));
  for (std::size_t i : devices) {
    rig.Notices(i).createOnRandomFailure = true;
    rig.Client(i).JoinLobby(lobby);
  }
  ASSERT_TRUE(rig.RunUntil([&] {
    for (std::size_t i : devices) {
      if (!rig.Client(i).InLobby()) return false;
    }
    return true;
  }));
  // Everyone asks in the same frame, on three nodes.
  for (std::size_t i : devices) rig.Client(i).JoinRandomRoom();
  ASSERT_TRUE(AllInRooms(devices));
  rig.RunUntil([&] {
    std::uint64_t players = 0;
    for (std::size_t node = 0; node < 3; ++node) players += rig.Server(node).Service().Metrics().connections;
    return players == devices.size();
  });

  // A room is a name on a node; its members are the devices that name it.
  std::map<std::string, std::size_t> members;
  for (std::size_t i : devices) {
    ++members[rig.Client(i).RoomName()];
    EXPECT_LE(rig.Client(i).RoomPlayerCount(), 2);
    // A seat handed out twice would show as a joiner turned away from a full room.
    for (int code : rig.Notices(i).failureCodes) EXPECT_EQ(code, platform::kNoMatchFound) << i;
  }
  for (const auto& [room, count] : members) EXPECT_LE(count, 2u) << room;
  std::uint64_t rooms = 0;
  for (std::size_t node = 0; node < 3; ++node) rooms += rig.Server(node).Service().Metrics().rooms;
  EXPECT_EQ(rooms, members.size()) << "every room holds the devices that name it, on one node";
  EXPECT_LE(members.size(), 8u) << "most joiners found a seat rather than making a room each";
}

TEST_F(Fleet, TwoPlayersAskingAtOnceThroughTwoNodesMeetInOneRoom) {
  StartFleet(2);
  // b carries a room already, so a creation asked for through b is placed on a: the creator is
  // still on its way there when the other asks.
  const std::size_t busy = ConnectedDevice(1);
  rig.Client(busy).CreateRoom("busy", {.maxPlayers = 4});
  ASSERT_TRUE(AllInRooms({busy}));
  const std::size_t first = ConnectedDevice(1);
  const std::size_t second = ConnectedDevice(0);
  for (std::size_t i : {first, second}) {
    rig.Notices(i).createOnRandomFailure = true;
    rig.Client(i).JoinLobby(lobby);
  }
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Client(first).InLobby() && rig.Client(second).InLobby(); }));
  rig.Client(first).JoinRandomRoom();
  rig.Client(second).JoinRandomRoom();
  ASSERT_TRUE(AllInRooms({first, second}));
  EXPECT_EQ(rig.Client(first).RoomName(), rig.Client(second).RoomName()) << "one made the room, the other waited";
}

TEST_F(Fleet, EveryoneAskingAtOnceInOneBusyLobbyIsPairedWithoutWaitingForABeat) {
  // After the first, no beat comes during the test: only the nodes' own polls move waiting joins on.
  server::FleetTimings slowBeats = FleetRig::kTimings;
  slowBeats.lease = std::chrono::minutes(3);
  slowBeats.beat = std::chrono::minutes(1);
  StartFleet(3, slowBeats);
  std::vector<std::size_t> devices;
  for (std::size_t i = 0; i < 20; ++i) devices.push_back(ConnectedDevice(i % 3));
  for (std::size_t i : devices) {
    rig.Notices(i).createOnRandomFailure = true;
    rig.Client(i).JoinLobby(lobby);
  }
  ASSERT_TRUE(rig.RunUntil([&] {
    for (std::size_t i : devices) {
      if (!rig.Client(i).InLobby()) return false;
    }
    return true;
  }));
  for (std::size_t i : devices) rig.Client(i).JoinRandomRoom();
  const auto paired = [&](std::size_t i) { return rig.Client(i).InRoom() && rig.Client(i).RoomPlayerCount() == 2; };
  const auto unpaired = [&] {
    std::string found;
    for (std::size_t i : devices) {
      if (paired(i)) continue;
      found += " device " + std::to_string(i) + (rig.Client(i).InRoom() ? " alone in " + rig.Client(i).RoomName() : "");
      for (int code : rig.Notices(i).failureCodes) found += " failed " + std::to_string(code);
    }
    return found;
  };
  ASSERT_TRUE(rig.RunUntil([&] { return std::all_of(devices.begin(), devices.end(), paired); })) << unpaired();
  std::map<std::string, std::size_t> members;
  for (std::size_t i : devices) {
    ++members[rig.Client(i).RoomName()];
    for (int code : rig.Notices(i).failureCodes) EXPECT_EQ(code, platform::kNoMatchFound) << i;
  }
  for (const auto& [room, count] : members) EXPECT_EQ(count, 2u) << room;
}

TEST_F(Fleet, PlayersOnlineCountsThePlayersOfEveryNode) {
  StartFleet(3);
  std::vector<std::size_t> devices;
  for (std::size_t node : {0, 1, 1, 2, 2, 2}) devices.push_back(ConnectedDevice(node));
  EXPECT_TRUE(rig.RunUntil([&] {
    for (std::size_t i : devices) {
      if (rig.Client(i).PlayersOnline() != 6) return false;
    }
    return true;
  }));
  EXPECT_TRUE(rig.RunUntil([&] { return rig.Server(0).Service().Metrics().players == 6; }));
  rig.Client(devices.back()).Disconnect();
  EXPECT_TRUE(rig.RunUntil([&] { return rig.Client(devices.front()).PlayersOnline() == 5; }));
}

TEST_F(Fleet, ARoomIsReachedFromAnotherNodeWithoutTheGameSeeingTheMove) {
  StartFleet(2);
  // A room made through a, then a random join through b: b's player moves to a.
  const std::size_t host = ConnectedDevice(0);
  const std::size_t guest = ConnectedDevice(1);
  ASSERT_TRUE(rig.StartMatchmaking(host, lobby));
  ASSERT_TRUE(AllInRooms({host}));
  ASSERT_TRUE(rig.StartMatchmaking(guest, lobby));
  ASSERT_TRUE(AllInRooms({guest}));
  EXPECT_EQ(rig.Client(guest).RoomName(), rig.Client(host).RoomName());
  EXPECT_EQ(rig.Client(guest).LocalActor(), 2);
  EXPECT_TRUE(rig.RunUntil([&] { return rig.Client(host).RoomPlayerCount() == 2; }));
  EXPECT_EQ(rig.Client(guest).CurrentLobby(), lobby) << "the lobby object survives the move";
  EXPECT_EQ(rig.Notices(guest).notices, (std::vector<std::string>{"connected", "joined lobby", "joined room"}))
      << "one greeting and no second lobby: the move is hidden";
  EXPECT_TRUE(CallFlows(host, guest, "break"));
  EXPECT_TRUE(CallFlows(guest, host, "reply"));
  EXPECT_EQ(rig.Server(0).Service().Metrics().rooms, 1u);
  EXPECT_EQ(rig.Server(1).Service().Metrics().rooms, 0u);
  EXPECT_EQ(rig.Server(1).Service().Metrics().handoffsTotal, 1u);

  // a now carries a room and b none: a new room asked for through a is made on b.
  const std::size_t third = ConnectedDevice(0);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Ask({"ZSCORE", "breakshot:load", "a"}).text == "1"; }));
  ASSERT_TRUE(rig.StartMatchmaking(third, lobby));
  ASSERT_TRUE(AllInRooms({third}));
  EXPECT_EQ(rig.Server(1).Service().Metrics().rooms, 1u) << "placed on the least-loaded node";
  EXPECT_EQ(rig.Notices(third).notices,
            (std::vector<std::string>{"connected", "joined lobby", "random failed", "joined room"}));
}

TEST_F(Fleet, AKilledNodeEndsItsRoomsOnBothDevicesAndLeavesTheDirectory) {
  StartFleet(2);
  // A room of four on a; then on b a full match room (its second player moved there from a)
  // and an open one (the loads tie, so b keeps it).
  const std::size_t elsewhere = ConnectedDevice(0);
  const std::size_t first = ConnectedDevice(1);
  const std::size_t second = ConnectedDevice(0);
  const std::size_t waiting = ConnectedDevice(1);
  rig.Client(elsewhere).CreateRoom("kept", {.maxPlayers = 4});
  ASSERT_TRUE(AllInRooms({elsewhere}));
  for (std::size_t device : {first, second, waiting}) {
    ASSERT_TRUE(rig.StartMatchmaking(device, lobby));
    ASSERT_TRUE(AllInRooms({device}));
  }
  ASSERT_EQ(rig.Server(1).Service().Metrics().rooms, 2u);
  ASSERT_EQ(rig.Server(1).Service().Metrics().connections, 3u);
  ASSERT_EQ(DirectoryEntriesOf("b"), 3u) << "two names and one open seat";

  rig.KillNode(1);
  for (std::size_t device : {first, second, waiting}) {
    EXPECT_TRUE(rig.RunUntil([&] { return rig.Notices(device).Heard("disconnected"); })) << device;
    EXPECT_EQ(rig.Client(device).LastDisconnectCause(), platform::DisconnectCause::Lost);
  }
  // Swept by a's beats once b's listing lapses; no claim needs to stumble on them.
  EXPECT_TRUE(rig.RunUntil([&] { return DirectoryEntriesOf("b") == 0; }));
  EXPECT_TRUE(rig.Client(elsewhere).InRoom()) << "a's rooms go on";
  EXPECT_EQ(DirectoryEntriesOf("a"), 1u) << "a's room keeps its name";
}

TEST_F(Fleet, ADrainingNodeWithdrawsItsSeatsAndPlacesNewRoomsElsewhere) {
  StartFleet(2);
  const std::size_t staying = ConnectedDevice(1);
  const std::size_t newcomer = ConnectedDevice(1);
  ASSERT_TRUE(rig.StartMatchmaking(staying, lobby));
  ASSERT_TRUE(AllInRooms({staying}));
  ASSERT_EQ(SeatsOf("b"), 1u);

  rig.Drain(1);
  EXPECT_TRUE(rig.RunUntil([&] { return SeatsOf("b") == 0; }));
  ASSERT_TRUE(rig.StartMatchmaking(newcomer, lobby));
  ASSERT_TRUE(AllInRooms({newcomer}));
  EXPECT_NE(rig.Client(newcomer).RoomName(), rig.Client(staying).RoomName()) << "the draining room is not offered";
  EXPECT_EQ(rig.Server(0).Service().Metrics().rooms, 1u) << "the new room was placed on a";
  EXPECT_TRUE(rig.Client(staying).InRoom()) << "the draining node's room goes on";
  EXPECT_EQ(DirectoryEntriesOf("b"), 1u) << "its name stays while it runs";
}

// Not ready is not gone: a player sent to a seat in the overloaded node's room still reaches it
// (its own address stays published), while new rooms go to the nodes that take them.
TEST_F(Fleet, AnOverloadedNodeSeatsPlayersInItsRoomsAndPlacesNewRoomsElsewhere) {
  StartFleet(2);
  const std::size_t waiting = ConnectedDevice(1);
  const std::size_t joiner = ConnectedDevice(0);
  const std::size_t newcomer = ConnectedDevice(1);
  ASSERT_TRUE(rig.StartMatchmaking(waiting, lobby));
  ASSERT_TRUE(AllInRooms({waiting}));

  rig.Server(1).Service().SetOverloaded(true);
  EXPECT_EQ(rig.Server(1).OnHttpGet("/healthz").status, 503);
  EXPECT_TRUE(rig.RunUntil([&] {
    return rig.Ask({"ZSCORE", "breakshot:load", "b"}).kind == server::RedisReply::Kind::Nil;
  })) << "out of the fleet's load set at once";
  ASSERT_TRUE(rig.StartMatchmaking(joiner, lobby));
  ASSERT_TRUE(AllInRooms({joiner}));
  EXPECT_EQ(rig.Client(joiner).RoomName(), rig.Client(waiting).RoomName()) << "moved to the room on b";
  EXPECT_EQ(rig.Server(0).Service().Metrics().handoffsTotal, 1u);

  ASSERT_TRUE(rig.StartMatchmaking(newcomer, lobby));
  ASSERT_TRUE(AllInRooms({newcomer}));
  EXPECT_EQ(rig.Server(0).Service().Metrics().rooms, 1u) << "the new room was placed on a";
  EXPECT_EQ(rig.Server(1).Service().Metrics().busyRefusalsTotal, 0u) << "never offered to b";
}

TEST_F(Fleet, WithRedisAwayRunningRoomsGoOnAndNewMatchesResumeAfterARestart) {
  StartFleet(2);
  const std::size_t host = ConnectedDevice(0);
  const std::size_t guest = ConnectedDevice(1);
  ASSERT_TRUE(rig.StartMatchmaking(host, lobby));
  ASSERT_TRUE(AllInRooms({host}));
  ASSERT_TRUE(rig.StartMatchmaking(guest, lobby));
  ASSERT_TRUE(AllInRooms({guest}));

  const std::size_t waiter = ConnectedDevice(0);
  const std::size_t later = ConnectedDevice(1);

  rig.Redis().Pause();
  const auto health = [&](std::size_t node) { return rig.Server(node).OnHttpGet("/healthz"); };
  ASSERT_TRUE(rig.RunUntil([&] { return health(0).status == 503; }));
  EXPECT_EQ(health(0).body, "directory unreachable\n");
  EXPECT_EQ(rig.Server(0).OnHttpGet("/livez").status, 200);
  EXPECT_TRUE(CallFlows(host, guest, "during")) << "a running room needs no directory";
  // Matchmaking asked for now waits for the directory rather than fail.
  ASSERT_TRUE(rig.StartMatchmaking(waiter, lobby));

  ASSERT_FALSE(rig.Redis().Restart());
  ASSERT_TRUE(rig.RunUntil([&] { return health(0).status == 200 && health(1).status == 200; }));
  // The restarted Redis is empty: the nodes list their rooms again, and matchmaking works.
  EXPECT_TRUE(rig.RunUntil([&] { return DirectoryEntriesOf("a") >= 1; })) << "the running room's name is back";
  ASSERT_TRUE(AllInRooms({waiter}));
  for (int code : rig.Notices(waiter).failureCodes) EXPECT_EQ(code, platform::kNoMatchFound);
  ASSERT_TRUE(rig.StartMatchmaking(later, lobby));
  ASSERT_TRUE(AllInRooms({later}));
  EXPECT_EQ(rig.Client(later).RoomName(), rig.Client(waiter).RoomName());
  EXPECT_TRUE(CallFlows(host, guest, "after"));
}

}  // namespace

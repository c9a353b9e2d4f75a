#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "platform/net/transport/NetLoop.hpp"
#include "server/NodeHeartbeat.hpp"
#include "server/RedisDirectory.hpp"
#include "support/RedisProcess.hpp"

namespace {
using namespace std::chrono_literals;
using server::LobbyKey;
using server::PlacedRoom;
using server::RedisDirectory;
using server::RedisLink;
using server::RedisReply;
using server::RoomId;

const LobbyKey kLobby{.gameVersion = "1.0", .lobby = ""};

// One node's view of the directory: its own connection to the shared Redis, and its listing.
struct Node {
  Node(platform::NetLoop& loop, std::uint16_t port, const std::string& id, std::chrono::milliseconds timeout)
      : link(loop, "127.0.0.1", port, timeout),
        directory(link, id, 30s),
        heartbeat(link, id, "ws://127.0.0.1:9000", 30s, [] { return 0; }) {}
  RedisLink link;
  RedisDirectory directory;
  server::NodeHeartbeat heartbeat;
};

class RedisDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!support::RedisProcess::Installed()) GTEST_SKIP() << "redis-server is not installed: skipping";
    if (const auto problem = redis.Start()) FAIL() << *problem;
  }

  std::unique_ptr<Node> Connect(const std::string& id, std::chrono::milliseconds timeout = 2s) {
    auto node = std::make_unique<Node>(loop, redis.Port(), id, timeout);
    std::optional<bool> listed;
    node->heartbeat.Beat([&](bool ok) { listed = ok; });
    EXPECT_TRUE(RunUntil([&] { return listed.has_value(); }) && *listed);
    return node;
  }

  // The node's lease runs out, as when it dies.
  void Lapse(Node& node, const std::string& id) {
    node.link.Command({"DEL", "breakshot:node:" + id}, [](std::optional<RedisReply>) {});
    Settle(node);
  }

  // Runs the loop until `done` holds, for at most a generous bound.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (loop.Poll() == 0) std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // Waits until every command sent on `node` so far has been carried out.
  void Settle(Node& node) {
    bool answered = false;
    node.link.Command({"PING"}, [&](std::optional<RedisReply>) { answered = true; });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
  }

  bool ClaimName(Node& node, const LobbyKey& lobby, const std::string& name, RoomId room) {
    std::optional<bool> claimed;
    node.directory.ClaimName(lobby, name, room, [&](bool taken) { claimed = taken; });
    EXPECT_TRUE(RunUntil([&] { return claimed.has_value(); }));
    return claimed.value_or(false);
  }

  std::optional<PlacedRoom> ClaimAnywhere(Node& node) {
    std::optional<std::optional<PlacedRoom>> answer;
    node.directory.ClaimSeatAnywhere(kLobby, [&](std::optional<PlacedRoom> room) { answer = room; });
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
  }

  std::optional<RoomId> ClaimHere(Node& node) {
    std::optional<std::optional<RoomId>> answer;
    node.directory.ClaimSeat(kLobby, [&](std::optional<RoomId> room) { answer = room; });
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
  }

  void Refresh(Node& node) {
    std::optional<bool> fetched;
    node.directory.Refresh([&](bool ok) { fetched = ok; });
    ASSERT_TRUE(RunUntil([&] { return fetched.has_value(); }));
    EXPECT_TRUE(*fetched);
  }

  platform::NetLoop loop;
  support::RedisProcess redis;
};

TEST_F(RedisDirectoryTest, RacingRandomJoinsTakeEverySeatOnceAndNoMore) {
  constexpr RoomId kRoomsPerNode = 25;
  std::vector<std::unique_ptr<Node>> nodes;
  for (const char* id : {"a", "b", "c", "d"}) nodes.push_back(Connect(id));
  std::set<PlacedRoom> offered;
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    for (RoomId room = 1; room <= kRoomsPerNode; ++room) {
      nodes[n]->directory.OfferSeat(kLobby, room);
      offered.insert({.node = std::string(1, static_cast<char>('a' + n)), .room = room});
    }
  }
  for (const auto& node : nodes) Settle(*node);

  // Twice as many joiners as seats, all in flight at once on four connections.
  std::vector<PlacedRoom> claimed;
  std::size_t answers = 0;
  const std::size_t joiners = 2 * offered.size();
  for (std::size_t i = 0; i < joiners; ++i) {
    nodes[i % nodes.size()]->directory.ClaimSeatAnywhere(kLobby, [&](std::optional<PlacedRoom> room) {
      ++answers;
      if (room) claimed.push_back(*room);
    });
  }
  ASSERT_TRUE(RunUntil([&] { return answers == joiners; }));
  const std::set<PlacedRoom> distinct(claimed.begin(), claimed.end());
  EXPECT_EQ(claimed.size(), offered.size());
  EXPECT_EQ(distinct, offered);
}

TEST_F(RedisDirectoryTest, SeatsGoOldestOfferFirstAndALocalClaimStaysOnItsNode) {
  auto a = Connect("a");
  auto b = Connect("b");
  a->directory.OfferSeat(kLobby, 4);
  Settle(*a);
  b->directory.OfferSeat(kLobby, 4);
  b->directory.OfferSeat(kLobby, 9);
  Settle(*b);
  // Offered again while still open: keeps its place in the queue.
  a->directory.OfferSeat(kLobby, 4);
  b->directory.WithdrawSeat(kLobby, 9);
  Settle(*a);
  Settle(*b);

  EXPECT_EQ(ClaimHere(*b), RoomId{4});
  EXPECT_EQ(ClaimHere(*b), std::nullopt) << "b's only other room was withdrawn";
  a->directory.OfferSeat(kLobby, 5);
  Settle(*a);
  EXPECT_EQ(ClaimAnywhere(*b), (PlacedRoom{.node = "a", .room = 4}));
  EXPECT_EQ(ClaimAnywhere(*b), (PlacedRoom{.node = "a", .room = 5}));
  EXPECT_EQ(ClaimAnywhere(*a), std::nullopt);
}

TEST_F(RedisDirectoryTest, ADeadNodesRoomsAndNamesAreFreedForTheLiving) {
  auto a = Connect("a");
  auto dead = Connect("dead");
  dead->directory.OfferSeat(kLobby, 1);
  dead->directory.OfferSeat(kLobby, 2);
  EXPECT_TRUE(ClaimName(*dead, kLobby, "Table", 1));
  a->directory.OfferSeat(kLobby, 3);
  Settle(*a);
  EXPECT_FALSE(ClaimName(*a, kLobby, "Table", 3)) << "held while its node is listed";

  Lapse(*dead, "dead");
  EXPECT_EQ(ClaimAnywhere(*a), (PlacedRoom{.node = "a", .room = 3}));
  EXPECT_EQ(ClaimAnywhere(*a), std::nullopt);
  EXPECT_TRUE(ClaimName(*a, kLobby, "Table", 3));
}

TEST_F(RedisDirectoryTest, RoomNamesAreUniquePerLobbyAcrossNodes) {
  auto a = Connect("a");
  auto b = Connect("b");
  const LobbyKey other{.gameVersion = "1.0", .lobby = "friends"};
  const LobbyKey newer{.gameVersion = "1.1", .lobby = ""};
  // Lengths are part of the key: these two must not read as the same lobby and name.
  const LobbyKey shifted{.gameVersion = "1.0", .lobby = "Ta"};

  EXPECT_TRUE(ClaimName(*a, kLobby, "Table", 1));
  EXPECT_FALSE(ClaimName(*b, kLobby, "Table", 1));
  EXPECT_FALSE(ClaimName(*a, kLobby, "Table", 2));
  EXPECT_TRUE(ClaimName(*b, other, "Table", 1));
  EXPECT_TRUE(ClaimName(*b, newer, "Table", 1));
  EXPECT_TRUE(ClaimName(*b, shifted, "ble", 3));

  // The same room id on another node does not own a's name.
  b->directory.ReleaseName(kLobby, "Table", 1);
  Settle(*b);
  EXPECT_FALSE(ClaimName(*b, kLobby, "Table", 7));
  a->directory.ReleaseName(kLobby, "Table", 1);
  Settle(*a);
  EXPECT_TRUE(ClaimName(*b, kLobby, "Table", 7));
}

TEST_F(RedisDirectoryTest, PlayersOnlineCountsEveryNode) {
  auto a = Connect("a");
  auto b = Connect("b");
  const LobbyKey friends{.gameVersion = "1.0", .lobby = "friends"};
  const LobbyKey newer{.gameVersion = "1.1", .lobby = ""};
  for (int i = 0; i < 3; ++i) a->directory.CountPlayer(kLobby, +1);
  a->directory.CountPlayer(friends, +1);
  b->directory.CountPlayer(kLobby, +1);
  b->directory.CountPlayer(kLobby, +1);
  b->directory.CountPlayer(newer, +1);
  Settle(*a);
  Settle(*b);
  Refresh(*a);
  Refresh(*b);

  EXPECT_EQ(a->directory.PlayersOnline("1.0"), 6);
  EXPECT_EQ(b->directory.PlayersOnline("1.0"), 6);
  EXPECT_EQ(a->directory.PlayersOnline("1.1"), 1);
  const std::map<LobbyKey, std::int32_t> expected{{kLobby, 5}, {friends, 1}, {newer, 1}};
  EXPECT_EQ(a->directory.PlayersByLobby(), expected);
  EXPECT_EQ(b->directory.PlayersByLobby(), expected);

  b->directory.CountPlayer(kLobby, -1);
  b->directory.CountPlayer(kLobby, -1);
  Settle(*b);
  // A node's own leavers count at once; the other node sees them after its next refresh.
  EXPECT_EQ(b->directory.PlayersOnline("1.0"), 4);
  EXPECT_EQ(a->directory.PlayersOnline("1.0"), 6);
  Refresh(*a);
  EXPECT_EQ(a->directory.PlayersOnline("1.0"), 4);
}

TEST_F(RedisDirectoryTest, ASilentRedisTimesOutAndALostOneIsReconnected) {
  auto a = Connect("a", 300ms);
  EXPECT_TRUE(ClaimName(*a, kLobby, "Before", 1));

  redis.Pause();
  EXPECT_FALSE(ClaimName(*a, kLobby, "Stalled", 2)) << "the call's own deadline answers it";
  EXPECT_EQ(ClaimHere(*a), std::nullopt);
  redis.Resume();
  EXPECT_TRUE(ClaimName(*a, kLobby, "After", 3));

  ASSERT_FALSE(redis.Restart());
  // The first call after the restart may meet the dead connection; the next one reconnects.
  ClaimName(*a, kLobby, "Lost", 4);
  EXPECT_TRUE(ClaimName(*a, kLobby, "Before", 5)) << "a fresh, empty Redis";
}

TEST_F(RedisDirectoryTest, AHeartbeatListsTheNodeForItsLease) {
  RedisLink link(loop, "127.0.0.1", redis.Port(), 2s);
  std::uint64_t rooms = 12;
  server::NodeHeartbeat heartbeat(link, "a", "ws://127.0.0.1:9000", 6s, [&] { return rooms; });
  std::optional<bool> published;
  heartbeat.Beat([&](bool ok) { published = ok; });
  ASSERT_TRUE(RunUntil([&] { return published.has_value(); }));
  EXPECT_TRUE(*published);

  std::optional<RedisReply> listing;
  std::optional<RedisReply> lease;
  link.Command({"HGETALL", "breakshot:node:a"}, [&](std::optional<RedisReply> reply) { listing = reply; });
  link.Command({"TTL", "breakshot:node:a"}, [&](std::optional<RedisReply> reply) { lease = reply; });
  ASSERT_TRUE(RunUntil([&] { return listing && lease; }));
  std::map<std::string, std::string> fields;
  for (std::size_t i = 0; i + 1 < listing->elements.size(); i += 2) {
    fields[listing->elements[i].text] = listing->elements[i + 1].text;
  }
  EXPECT_EQ(fields, (std::map<std::string, std::string>{{"address", "ws://127.0.0.1:9000"}, {"rooms", "12"}}));
  EXPECT_GT(lease->integer, 0);
  EXPECT_LE(lease->integer, 6);
}

}  // namespace

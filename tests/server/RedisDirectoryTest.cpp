/*
 * Runs the shared lobby directory against a real Redis, with several nodes of a fleet played
 * inside one process. Each Node has its own connection, so commands of one node keep their order
 * while those of different nodes may interleave. The fixture's helpers turn the callback calls
 * into blocking ones: they send, run the loop until the answer arrives, and return it. Where a
 * test needs one node's writes to be visible to another, it calls Settle first. Some checks read
 * the Redis keys directly, to tell stored state from what a claim would merely skip.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>

#include "platform/net/transport/NetLoop.hpp"
#include "server/NodeHeartbeat.hpp"
#include "server/RedisDirectory.hpp"
#include "server/RedisKeys.hpp"
#include "support/RedisFixture.hpp"

namespace {
using namespace std::chrono_literals;
using server::LobbyKey;
using server::RedisDirectory;
using server::RedisLink;
using server::RedisReply;
using server::RoomId;

const LobbyKey kLobby{.gameVersion = "1.0", .lobby = ""};

// A room somewhere in the fleet: its node and its id there.
using Placed = std::pair<std::string, RoomId>;

std::string AddressOf(const std::string& id) { return "ws://" + id + ".test:9000"; }

// One node's view of the directory: its own connection to the shared Redis, and its listing.
struct Node {
  // The heartbeat's callback holds `this` and reads `status` when it is called, so a test changes
  // `status` and beats again to publish it. A Node must therefore stay at one address, which is
  // why Connect hands out a unique_ptr.
  Node(platform::NetLoop& loop, std::uint16_t port, const std::string& id, std::chrono::milliseconds timeout,
       std::chrono::milliseconds ticketLife)
      : link(loop, "127.0.0.1", port, timeout),
        directory(link, id, 30s, ticketLife),
        heartbeat(link, id, AddressOf(id), 30s, [this] { return status; }) {}
  // Declared first because the directory and the heartbeat are built on it. Members are destroyed
  // in reverse, so the link also outlives both.
  RedisLink link;
  RedisDirectory directory;
  server::NodeStatus status;
  server::NodeHeartbeat heartbeat;
};

class RedisDirectoryTest : public support::RedisFixture {
 protected:
  // The node is returned after its first beat has been answered, so it is already listed when the
  // test starts offering seats or placing rooms.
  std::unique_ptr<Node> Connect(const std::string& id, std::chrono::milliseconds timeout = 2s,
                                std::chrono::milliseconds ticketLife = RedisDirectory::kTicketLife) {
    auto node = std::make_unique<Node>(loop, redis.Port(), id, timeout, ticketLife);
    Beat(*node);
    return node;
  }

  void Beat(Node& node) {
    std::optional<bool> listed;
    node.heartbeat.Beat([&](bool ok, bool) { listed = ok; });
    // The result is read only once it has arrived: after a timeout the && stops before the empty
    // optional is dereferenced.
    EXPECT_TRUE(RunUntil([&] { return listed.has_value(); }) && *listed);
  }

  // The node's lease runs out, as when it dies.
  void Lapse(Node& node, const std::string& id) {
    // Deleting the key stands in for the lease expiring, without the 30 second wait. The Node
    // object itself stays usable and can still send commands.
    node.link.Command({"DEL", "breakshot:node:" + id}, [](std::optional<RedisReply>) {});
    Settle(node);
  }

  // Waits until every command sent on `node` so far has been carried out.
  void Settle(Node& node) {
    // Redis carries out the commands of one connection in order, so the answer to a PING sent last
    // means the earlier ones are done. It says nothing about commands sent on another node's
    // connection.
    bool answered = false;
    node.link.Command({"PING"}, [&](std::optional<RedisReply>) { answered = true; });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
  }

  bool ClaimName(Node& node, const LobbyKey& lobby, const std::string& name, RoomId room) {
    std::optional<bool> claimed;
    node.directory.ClaimName(lobby, name, room, [&](bool taken) { claimed = taken; });
    // EXPECT and not ASSERT, here and in the other helpers with a result: ASSERT returns without a
    // value and compiles only in void functions.
    EXPECT_TRUE(RunUntil([&] { return claimed.has_value(); }));
    return claimed.value_or(false);
  }

  std::optional<server::SeatClaim> Claim(Node& node) {
    // Two layers: the outer optional says whether the callback has run, the inner one whether it
    // brought a seat. With a single layer, "no seat" would look like "no answer yet" and the wait
    // would time out.
    std::optional<std::optional<server::SeatClaim>> answer;
    node.directory.ClaimSeat(kLobby, [&](std::optional<server::SeatClaim> claim) { answer = claim; });
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
  }

  // This really takes the seat it reports, so a second call cannot return the same offer. Only an
  // empty result leaves the directory's seats as they were.
  std::optional<Placed> ClaimAnywhere(Node& node) {
    const auto claim = Claim(node);
    return claim ? std::optional<Placed>(Placed{claim->node, claim->room}) : std::nullopt;
  }

  std::optional<server::TicketGrant> Redeem(Node& node, const std::string& ticket) {
    std::optional<std::optional<server::TicketGrant>> answer;
    node.directory.RedeemTicket(ticket, [&](std::optional<server::TicketGrant> grant) { answer = grant; });
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
  }

  // An empty result means the room stays on the node that was asked. Otherwise the handoff carries
  // the address and ticket of the node chosen instead.
  std::optional<server::Handoff> Place(Node& node, const platform::CreateRoomRequest& request) {
    std::optional<std::optional<server::Handoff>> answer;
    node.directory.PlaceRoom(kLobby, request, [&](std::optional<server::Handoff> elsewhere) { answer = elsewhere; });
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
  }

  RedisReply Ask(Node& node, const std::vector<std::string>& command) {
    std::optional<RedisReply> answer;
    // A missing reply becomes a default RedisReply, so that `answer` is set either way and the
    // wait ends.
    node.link.Command(command, [&](std::optional<RedisReply> reply) { answer = reply.value_or(RedisReply{}); });
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
    return answer.value_or(RedisReply{});
  }

  void Refresh(Node& node) {
    std::optional<bool> fetched;
    node.directory.Refresh([&](bool ok) { fetched = ok; });
    ASSERT_TRUE(RunUntil([&] { return fetched.has_value(); }));
    EXPECT_TRUE(*fetched);
  }
};

TEST_F(RedisDirectoryTest, RacingRandomJoinsTakeEverySeatOnceAndNoMore) {
  constexpr RoomId kRoomsPerNode = 25;
  std::vector<std::unique_ptr<Node>> nodes;
  for (const char* id : {"a", "b", "c", "d"}) nodes.push_back(Connect(id));
  std::set<Placed> offered;
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    for (RoomId room = 1; room <= kRoomsPerNode; ++room) {
      // Four nodes with 25 rooms each make 100 seats. The expected set is built alongside, with
      // 'a' + n giving the same ids as the connect loop above.
      nodes[n]->directory.OfferSeat(kLobby, room);
      offered.insert({std::string(1, static_cast<char>('a' + n)), room});
    }
  }
  // All offers have to be stored before the race starts, or an early joiner could be told that no
  // seat is left.
  for (const auto& node : nodes) Settle(*node);

  // Twice as many joiners as seats, all in flight at once on four connections.
  std::vector<Placed> claimed;
  std::size_t answers = 0;
  const std::size_t joiners = 2 * offered.size();
  for (std::size_t i = 0; i < joiners; ++i) {
    // The 200 claims are dealt out in turn, 50 to each connection, and none is waited for before
    // the next is sent.
    nodes[i % nodes.size()]->directory.ClaimSeat(kLobby, [&](std::optional<server::SeatClaim> claim) {
      ++answers;
      if (claim) claimed.emplace_back(claim->node, claim->room);
    });
  }
  ASSERT_TRUE(RunUntil([&] { return answers == joiners; }));
  const std::set<Placed> distinct(claimed.begin(), claimed.end());
  // The count catches a seat handed out twice, which the set would hide. The set comparison
  // catches a seat that was missed or never offered.
  EXPECT_EQ(claimed.size(), offered.size());
  EXPECT_EQ(distinct, offered);
}

TEST_F(RedisDirectoryTest, SeatsGoOldestOfferFirstAndOnesElsewhereComeWithATicket) {
  auto a = Connect("a");
  auto b = Connect("b");
  a->directory.OfferSeat(kLobby, 4);
  // The two nodes write on separate connections, so without this wait a's offer might not be the
  // older one.
  Settle(*a);
  b->directory.OfferSeat(kLobby, 4);
  b->directory.OfferSeat(kLobby, 9);
  Settle(*b);
  // Offered again while still open: keeps its place in the queue.
  a->directory.OfferSeat(kLobby, 4);
  // The queue is now a's room 4 followed by b's room 4. Both rooms have the same id, so the claims
  // below also show that a seat is told apart by its node.
  b->directory.WithdrawSeat(kLobby, 9);
  Settle(*a);
  Settle(*b);

  const auto first = Claim(*b);
  ASSERT_TRUE(first);
  EXPECT_EQ(Placed(first->node, first->room), Placed("a", 4));
  ASSERT_TRUE(first->elsewhere) << "a's room is reached through a";
  EXPECT_EQ(first->elsewhere->address, AddressOf("a"));
  EXPECT_EQ(first->elsewhere->ticket.size(), 32u);
  const auto second = Claim(*b);
  ASSERT_TRUE(second);
  EXPECT_EQ(Placed(second->node, second->room), Placed("b", 4));
  EXPECT_FALSE(second->elsewhere) << "b's own room needs no ticket";
  EXPECT_EQ(ClaimAnywhere(*a), std::nullopt) << "b's other room was withdrawn";

  // An offer of the room sent while its own claim is in flight does not put the seat back.
  b->directory.OfferSeat(kLobby, 5);
  Settle(*b);
  std::optional<server::SeatClaim> own;
  b->directory.ClaimSeat(kLobby, [&](std::optional<server::SeatClaim> claim) { own = claim; });
  // Sent right behind the claim with no wait between, so b offers the room before it has learned
  // that its seat is taken.
  b->directory.OfferSeat(kLobby, 5);
  ASSERT_TRUE(RunUntil([&] { return own.has_value(); }));
  EXPECT_EQ(own->room, RoomId{5});
  Settle(*b);
  EXPECT_EQ(ClaimAnywhere(*a), std::nullopt) << "the seat is being taken";
  b->directory.OfferSeat(kLobby, 5);
  Settle(*b);
  EXPECT_EQ(ClaimAnywhere(*a), Placed("b", 5)) << "no mark is left once its claim is answered";
}

TEST_F(RedisDirectoryTest, OnePlayerOfTheFleetAtATimeMakesALobbysRoomAndNoneWhileASeatIsOnOffer) {
  auto a = Connect("a");
  auto b = Connect("b");
  // Asks for the right to make the lobby's room and waits for the answer. The peer number counts
  // only together with the node that asks.
  const auto reserve = [&](Node& node, std::uint64_t peer) {
    std::optional<bool> mine;
    node.directory.ReserveCreation(kLobby, peer, [&](bool answer) { mine = answer; });
    EXPECT_TRUE(RunUntil([&] { return mine.has_value(); }));
    return mine.value_or(false);
  };
  EXPECT_TRUE(reserve(*a, 1));
  EXPECT_TRUE(reserve(*a, 1)) << "asking again keeps it";
  EXPECT_FALSE(reserve(*b, 1)) << "b's peer 1 is another player";
  EXPECT_FALSE(reserve(*a, 2));

  // The room is offered: the mark is gone, but while its seat is open nobody makes another.
  a->directory.OfferSeat(kLobby, 3);
  Settle(*a);
  EXPECT_FALSE(reserve(*b, 1));
  // Taking the seat removes the last obstacle: no offer is open and no mark is held, so b's
  // reservation then succeeds.
  ASSERT_TRUE(Claim(*b));
  EXPECT_TRUE(reserve(*b, 1));
}

TEST_F(RedisDirectoryTest, ATicketWorksOnceOnlyOnItsNodeAndItsSeatComesBackWhenItLapses) {
  // The claiming node sets the ticket's life.
  auto a = Connect("a");
  // Only b gets the short ticket life of 300 ms. The tickets in this test all come from b's
  // claims, so the wait for a lapse at the end stays short.
  auto b = Connect("b", 2s, 300ms);
  a->directory.OfferSeat(kLobby, 7);
  Settle(*a);
  const auto claim = Claim(*b);
  ASSERT_TRUE(claim && claim->elsewhere);
  const std::string ticket = claim->elsewhere->ticket;

  EXPECT_FALSE(Redeem(*b, ticket)) << "meant for a, not b";
  EXPECT_FALSE(Redeem(*a, ticket + "0"));
  // The two refused attempts have not used the ticket up: it still works for a.
  const auto grant = Redeem(*a, ticket);
  ASSERT_TRUE(grant);
  EXPECT_EQ(grant->seat, RoomId{7});
  EXPECT_EQ(grant->lobby, kLobby);
  EXPECT_FALSE(Redeem(*a, ticket)) << "used up";

  // A claim whose player never comes: the seat stays held until the ticket lapses, then its
  // node's next offer puts it back.
  a->directory.OfferSeat(kLobby, 8);
  Settle(*a);
  ASSERT_TRUE(Claim(*b));
  a->directory.OfferSeat(kLobby, 8);
  Settle(*a);
  EXPECT_EQ(ClaimAnywhere(*b), std::nullopt) << "held while its ticket may be redeemed";
  std::optional<Placed> back;
  // Each round offers the seat again and then tries to claim it, because the lapse alone does not
  // put it back. While the ticket lives the offer has no effect and the claim comes back empty.
  ASSERT_TRUE(RunUntil([&] {
    a->directory.OfferSeat(kLobby, 8);
    back = ClaimAnywhere(*b);
    return back.has_value();
  }));
  EXPECT_EQ(back, Placed("a", 8));
}

TEST_F(RedisDirectoryTest, RoomsArePlacedOnTheLeastLoadedNodeThatTakesRooms) {
  auto a = Connect("a");
  auto b = Connect("b");
  // Loads of 5 and 2 send the first room to b, which then counts as 3. b's own placements take it
  // to 4 and 5, then the tie takes it to 6, so the last one asked through a stays on a.
  a->status.rooms = 5;
  b->status.rooms = 2;
  Beat(*a);
  Beat(*b);
  const platform::CreateRoomRequest request{
      .roomName = "ann' Game", .maxPlayers = 2, .publishUserId = true, .isVisible = true, .isOpen = false};

  const auto handoff = Place(*a, request);
  ASSERT_TRUE(handoff);
  EXPECT_EQ(handoff->address, AddressOf("b"));
  const auto grant = Redeem(*b, handoff->ticket);
  ASSERT_TRUE(grant);
  // No seat in the grant: this ticket lets its holder make the room, and carries the request along
  // so that b can build what was asked of a.
  EXPECT_FALSE(grant->seat);
  EXPECT_EQ(grant->lobby, kLobby);
  EXPECT_EQ(grant->creation.roomName, request.roomName);
  EXPECT_EQ(grant->creation.maxPlayers, 2);
  EXPECT_TRUE(grant->creation.publishUserId);
  EXPECT_FALSE(grant->creation.isOpen);

  // Each placement counts against its node until its next beat: b, the least loaded, keeps its
  // own rooms, up to the tie at 5 (a tie stays where it was asked for); then a is the lighter.
  EXPECT_FALSE(Place(*b, request));
  EXPECT_FALSE(Place(*b, request));
  EXPECT_FALSE(Place(*b, request)) << "5 against 5";
  EXPECT_FALSE(Place(*a, request)) << "5 against 6";

  // The beat reports b's 2 rooms again, so by load alone b would win. It is passed over because it
  // takes no rooms.
  b->status.takesRooms = false;
  Beat(*b);
  const auto fromDraining = Place(*b, request);
  ASSERT_TRUE(fromDraining) << "a draining node places rooms elsewhere";
  EXPECT_EQ(fromDraining->address, AddressOf("a"));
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
  // The sweep, not a claim, takes them out.
  std::optional<bool> swept;
  a->directory.Sweep(false, [&](bool ok) { swept = ok; });
  ASSERT_TRUE(RunUntil([&] { return swept.has_value(); }));
  EXPECT_TRUE(*swept);
  // Read straight from Redis because a claim might skip a dead node's seats while they are still
  // stored. The one left is a's room 3.
  EXPECT_EQ(Ask(*a, {"ZCARD", "breakshot:seats:" + server::RedisKeys::LobbyField(kLobby)}).integer, 1);
  EXPECT_EQ(Ask(*a, {"HLEN", "breakshot:names"}).integer, 0);
  EXPECT_EQ(ClaimAnywhere(*a), Placed("a", 3));
  EXPECT_EQ(ClaimAnywhere(*a), std::nullopt);
  EXPECT_TRUE(ClaimName(*a, kLobby, "Table", 3));

  // A node that starts again under its old id forgets what its earlier run left.
  a->directory.OfferSeat(kLobby, 3);
  EXPECT_TRUE(ClaimName(*a, kLobby, "Old", 4));
  a->directory.Sweep(true, [&](bool ok) { swept = ok; });
  // `swept` still holds the first sweep's answer, so waiting on it would end at once. The PING
  // behind the sweep is what is waited for.
  Settle(*a);
  EXPECT_EQ(ClaimAnywhere(*a), std::nullopt);
  // Both names a held are gone: "Table", taken after the first sweep, and "Old".
  EXPECT_EQ(Ask(*a, {"HLEN", "breakshot:names"}).integer, 0);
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
  // Simply joined, version "1.0", no lobby and "Table" give the same text as version "1.0", lobby
  // "Ta" and "ble". The claim succeeds only if the parts are kept apart.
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

  // Version 1.0 adds up a's 3 and b's 2 in the default lobby and a's 1 among friends, which makes
  // 6. The one player on 1.1 is counted apart.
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
  // The short call timeout keeps the stalled calls below from holding the test up for the default
  // two seconds each.
  auto a = Connect("a", 300ms);
  EXPECT_TRUE(ClaimName(*a, kLobby, "Before", 1));

  redis.Pause();
  EXPECT_FALSE(ClaimName(*a, kLobby, "Stalled", 2)) << "the call's own deadline answers it";
  EXPECT_EQ(ClaimAnywhere(*a), std::nullopt);
  EXPECT_FALSE(a->directory.Reachable());
  redis.Resume();
  EXPECT_TRUE(ClaimName(*a, kLobby, "After", 3));
  EXPECT_TRUE(a->directory.Reachable());

  ASSERT_FALSE(redis.Restart());
  // The first call after the restart may meet the dead connection; the next one reconnects.
  ClaimName(*a, kLobby, "Lost", 4);
  // The same name was claimed for room 1 at the start, so room 5 can have it only because the
  // restart lost the old entry.
  EXPECT_TRUE(ClaimName(*a, kLobby, "Before", 5)) << "a fresh, empty Redis";
}

TEST_F(RedisDirectoryTest, AHeartbeatListsTheNodeForItsLease) {
  RedisLink link(loop, "127.0.0.1", redis.Port(), 2s);
  std::uint64_t rooms = 12;
  server::NodeHeartbeat heartbeat(link, "a", "ws://127.0.0.1:9000", 6s,
                                  [&] { return server::NodeStatus{.rooms = rooms, .takesRooms = true}; });
  std::optional<bool> published;
  std::optional<bool> fresh;
  // Both values are set in the same callback, so waiting for `published` is enough to read `fresh`
  // as well.
  heartbeat.Beat([&](bool ok, bool isNew) { published = ok, fresh = isNew; });
  ASSERT_TRUE(RunUntil([&] { return published.has_value(); }));
  EXPECT_TRUE(*published);
  EXPECT_TRUE(*fresh) << "a first listing is new";
  // Without the reset the next wait would end at once on the first beat's answer.
  published.reset();
  heartbeat.Beat([&](bool ok, bool isNew) { published = ok, fresh = isNew; });
  ASSERT_TRUE(RunUntil([&] { return published.has_value(); }));
  EXPECT_FALSE(*fresh) << "renewed, not new";

  std::optional<RedisReply> listing;
  std::optional<RedisReply> lease;
  std::optional<RedisReply> load;
  link.Command({"HGETALL", "breakshot:node:a"}, [&](std::optional<RedisReply> reply) { listing = reply; });
  link.Command({"TTL", "breakshot:node:a"}, [&](std::optional<RedisReply> reply) { lease = reply; });
  link.Command({"ZSCORE", "breakshot:load", "a"}, [&](std::optional<RedisReply> reply) { load = reply; });
  ASSERT_TRUE(RunUntil([&] { return listing && lease && load; }));
  EXPECT_EQ(load->text, "12");
  std::map<std::string, std::string> fields;
  // HGETALL answers with one flat list of field, value, field, value, hence the step of two. The
  // bound i + 1 also keeps an empty list from being read.
  for (std::size_t i = 0; i + 1 < listing->elements.size(); i += 2) {
    fields[listing->elements[i].text] = listing->elements[i + 1].text;
  }
  EXPECT_EQ(fields, (std::map<std::string, std::string>{{"address", "ws://127.0.0.1:9000"}, {"rooms", "12"}}));
  // TTL gives -1 for a key without expiry and -2 for a missing key, so a positive number shows
  // that a lease is set.
  EXPECT_GT(lease->integer, 0);
  EXPECT_LE(lease->integer, 6);
}

}  // namespace

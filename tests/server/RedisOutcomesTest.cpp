// A fleet's shared records: written once, answered by any node, and a dead node's matches voided.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "platform/net/transport/NetLoop.hpp"
#include "referee/MatchCalls.hpp"
#include "server/NodeHeartbeat.hpp"
#include "server/RedisDirectory.hpp"
#include "server/RedisOutcomes.hpp"
#include "server/RoomService.hpp"
#include "support/RecordingOutbox.hpp"
#include "support/RedisFixture.hpp"
#include "support/StubDirectory.hpp"

namespace {
using namespace std::chrono_literals;
using platform::SeatOutcome;
using platform::SettleResult;
using server::RedisReply;

const std::string kAnn(32, 'a');
const std::string kBob(32, 'b');

// One node with its lobby directory and its outcome records on the same connection. A record and a
// later sweep sent by one node therefore reach Redis in that order.
struct Node {
  Node(platform::NetLoop& loop, std::uint16_t port, const std::string& id)
      : link(loop, "127.0.0.1", port, 2s),
        directory(link, id, 30s),
        outcomes(link, id),
        heartbeat(link, id, "ws://" + id + ".test:9000", 30s, [] { return server::NodeStatus{}; }) {}
  server::RedisLink link;
  server::RedisDirectory directory;
  server::RedisOutcomes outcomes;
  server::NodeHeartbeat heartbeat;
};

class RedisOutcomesTest : public support::RedisFixture {
 protected:
  // Beats once and waits for the answer, so the node holds its lease before it lists matches. A
  // Node built directly, without this, is not listed.
  std::unique_ptr<Node> Listed(const std::string& id) {
    auto node = std::make_unique<Node>(loop, redis.Port(), id);
    bool beaten = false;
    node->heartbeat.Beat([&](bool, bool) { beaten = true; });
    EXPECT_TRUE(RunUntil([&] { return beaten; }));
    return node;
  }

  RedisReply Ask(Node& node, const std::vector<std::string>& command) {
    // The outer optional marks that the callback has run, the inner one that Redis replied. Both
    // must hold before the reply is unpacked; otherwise a default one is returned.
    std::optional<std::optional<RedisReply>> reply;
    node.link.Command(command, [&](std::optional<RedisReply> r) { reply = std::move(r); });
    EXPECT_TRUE(RunUntil([&] { return reply.has_value(); }));
    return reply && *reply ? **reply : RedisReply{};
  }

  std::optional<SettleResult> Answer(Node& node, const std::string& token) {
    std::optional<std::optional<SettleResult>> answer;
    node.outcomes.Answer(token, [&](std::optional<SettleResult> result) { answer = result; });
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
  }

  // Success means the write was carried out, not that it changed anything: a seat that already has
  // a result keeps it and the call still reports true.
  void Record(Node& node, const std::vector<SeatOutcome>& seats) {
    std::optional<bool> written;
    node.outcomes.Record(seats, [&](bool ok) { written = ok; });
    ASSERT_TRUE(RunUntil([&] { return written.has_value(); }) && *written);
  }

  // Ask waits for the reply, so the lease is gone when this returns.
  void Lapse(Node& node, const std::string& id) { Ask(node, {"DEL", "breakshot:node:" + id}); }

  // With `forget` false the sweep clears up after nodes whose lease has gone. With true the
  // calling node also gives up what an earlier run under its own id left.
  void Sweep(Node& node, bool forget) {
    std::optional<bool> swept;
    node.directory.Sweep(forget, [&](bool ok) { swept = ok; });
    ASSERT_TRUE(RunUntil([&] { return swept.has_value(); }) && *swept);
  }
};

TEST_F(RedisOutcomesTest, EachSeatIsRecordedOnceKeptADayAndAnsweredByAnyNode) {
  auto a = Listed("a");
  auto b = Listed("b");
  const std::vector<std::string> seats{kAnn, kBob};
  // Listing marks the seats as being played on a. That is what lets b tell a running match from a
  // token nobody knows.
  a->outcomes.Listed(seats);
  EXPECT_EQ(Answer(*b, kAnn), SettleResult::Pending) << "its live node still runs it";
  Record(*a, {{.seatToken = kAnn, .result = SettleResult::Won}, {.seatToken = kBob, .result = SettleResult::Lost}});
  Record(*a, {{.seatToken = kAnn, .result = SettleResult::Lost}});
  EXPECT_EQ(Answer(*b, kAnn), SettleResult::Won) << "the first result stands";
  EXPECT_EQ(Answer(*b, kBob), SettleResult::Lost);
  EXPECT_EQ(Answer(*b, std::string(32, 'f')), SettleResult::Void) << "nothing names it: lost, or past its day";
  const std::int64_t ttl = Ask(*a, {"TTL", server::RedisOutcomes::Key(kAnn)}).integer;
  // A day is 86400 seconds. The lower bound leaves 400 for the time between the write and this
  // question.
  EXPECT_GT(ttl, 86000);
  EXPECT_LE(ttl, 86400);
  EXPECT_EQ(Ask(*a, {"SCARD", "breakshot:running:a"}).integer, 0) << "a recorded match is no longer listed";
  // The pattern matches the token anywhere in a key, so the keys that hold Ann's result must be
  // built from something other than the plain token.
  const RedisReply keys = Ask(*a, {"KEYS", "*" + kAnn + "*"});
  EXPECT_TRUE(keys.elements.empty()) << "no key names a token";
}

// A node dies with one match recorded and one running: the sweep voids the running one, once; a
// seat asked about before the sweep is voided by the answer itself.
TEST_F(RedisOutcomesTest, ADeadNodesRunningMatchesAreVoidedAndStayVoid) {
  auto a = Listed("a");
  auto b = Listed("b");
  auto c = Listed("c");
  const std::string recorded(32, '1');
  const std::string running(32, '2');
  const std::string askedFirst(32, '3');
  // Listed in two calls, as two matches: recording the first must not take the second off a's
  // list.
  a->outcomes.Listed(std::vector<std::string>{recorded});
  a->outcomes.Listed(std::vector<std::string>{running});
  c->outcomes.Listed(std::vector<std::string>{askedFirst});
  Record(*a, {{.seatToken = recorded, .result = SettleResult::Won}});
  Lapse(*a, "a");
  Lapse(*c, "c");
  // No sweep has run yet, so this answer is worked out from c's missing lease. It is also written
  // down, as the late record below shows.
  EXPECT_EQ(Answer(*b, askedFirst), SettleResult::Void) << "its node is gone";
  Sweep(*b, false);
  EXPECT_EQ(Answer(*b, recorded), SettleResult::Won);
  EXPECT_EQ(Answer(*b, running), SettleResult::Void);
  // The Node object still works although its lease is gone, like a node that was cut off and
  // finishes its match too late.
  Record(*a,
         {{.seatToken = running, .result = SettleResult::Won}, {.seatToken = askedFirst, .result = SettleResult::Won}});
  EXPECT_EQ(Answer(*b, running), SettleResult::Void) << "a late record changes nothing";
  EXPECT_EQ(Answer(*b, askedFirst), SettleResult::Void);
}

// Draining keeps the node's matches running; a node started again under the same id voids what
// its last run left.
TEST_F(RedisOutcomesTest, ADrainKeepsTheMatchesARestartUnderTheSameIdVoidsThem) {
  auto a = Listed("a");
  auto b = Listed("b");
  a->outcomes.Listed(std::vector<std::string>{kAnn});
  // a's lease is still in place after draining, so b's sweep finds no dead node and leaves the
  // match alone.
  a->directory.Drain();
  Sweep(*b, false);
  EXPECT_EQ(Answer(*b, kAnn), SettleResult::Pending);
  Sweep(*a, true);
  // Read before the next Answer on purpose: answering can itself record a void, which would hide
  // whether the sweep had done so.
  EXPECT_EQ(Ask(*b, {"GET", server::RedisOutcomes::Key(kAnn)}).text, "3") << "recorded void, not just read so";
  EXPECT_EQ(Answer(*b, kAnn), SettleResult::Void);
}

// A node of a fleet answers from Redis; with Redis out of reach and no record of its own it
// says pending, never void: the match may run, or have been recorded, on another node.
TEST_F(RedisOutcomesTest, ANodeAnswersFromTheFleetAndPendingWhileRedisIsAway) {
  auto a = Listed("a");
  a->outcomes.Listed(std::vector<std::string>{kAnn});
  struct Service {
    // The body runs after all members are built, including `service`, which is declared last
    // because it uses the three before it. The outcomes are shared before the first message
    // arrives.
    explicit Service(server::RedisOutcomes& outcomes) {
      shared.nodeName = "b";
      outbox.service = &service;
      service.Settlement().ShareThrough(outcomes);
      service.OnOpen(1, {});
      Say(platform::HelloRequest{referee::MatchCalls::kGameVersion, "Ann"});
    }
    void Say(const platform::ClientMessage& m) { service.OnMessage(1, platform::MessageCodec::Encode(m), {}); }
    support::RecordingOutbox outbox;
    support::StubDirectory shared;
    platform::Log log;
    server::RoomService service{server::ServiceLimits{}, outbox, shared, log};
  };
  const auto ask = [&](Service& on) {
    // The outbox keeps the earlier answers, so the wait is for one more than there were before.
    // Otherwise the second question would be answered with the first reply.
    const std::size_t before = on.outbox.Of<platform::SettledEvent>(1).size();
    on.Say(platform::SettleRequest{kAnn});
    EXPECT_TRUE(RunUntil([&] { return on.outbox.Of<platform::SettledEvent>(1).size() > before; }));
    const auto answers = on.outbox.Of<platform::SettledEvent>(1);
    return answers.size() > before ? answers.back().result : SettleResult::Pending;
  };
  // Built directly and never beaten, so this node has no lease. It can still read the fleet's
  // records.
  Node elsewhere(loop, redis.Port(), "b");
  Service b(elsewhere.outcomes);
  EXPECT_EQ(ask(b), SettleResult::Pending);
  Lapse(*a, "a");
  EXPECT_EQ(ask(b), SettleResult::Void) << "the node that held it is gone";
  // Nothing is expected to answer on port 1, so the link stays without a Redis.
  Node unreachable(loop, 1, "b");
  Service cut(unreachable.outcomes);
  EXPECT_EQ(ask(cut), SettleResult::Pending);
}

}  // namespace

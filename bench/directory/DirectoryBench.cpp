// breakshot-directory-bench [--redis redis://HOST:PORT] --rate R --seconds S [--nodes K] [--lobbies L]
// The matchmaking rate of the Redis directory: players arrive at R a second, each at a random one
// of K nodes (a connection of its own) in a random one of L lobbies, and do what the service does
// for a random join: count themselves in, claim the oldest free seat on any node, and when there is
// none open a room (claim its name, offer its seat). Afterwards every seat still offered is claimed,
// so each room offered must have been claimed exactly once: a seat taken twice is a double claim, a
// seat that vanished a lost one. Without --redis it starts a throwaway redis-server of its own.
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "loadtest/HostProbes.hpp"
#include "loadtest/LatencyHistogram.hpp"
#include "loadtest/TickSchedule.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "server/NodeHeartbeat.hpp"
#include "server/RedisDirectory.hpp"
#include "support/RedisProcess.hpp"

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using loadtest::HostProbes;
using server::LobbyKey;

// A seat as the ledger knows it: which node's room.
struct PlacedRoom {
  std::string node;
  server::RoomId room = 0;
  auto operator<=>(const PlacedRoom&) const = default;
};

struct Options {
  std::string redis;
  double rate = 500.0;
  double seconds = 10.0;
  int nodes = 4;
  int lobbies = 16;
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--redis") {
      options.redis = value;
    } else if (flag == "--rate") {
      options.rate = std::stod(value);
    } else if (flag == "--seconds") {
      options.seconds = std::stod(value);
    } else if (flag == "--nodes") {
      options.nodes = std::stoi(value);
    } else if (flag == "--lobbies") {
      options.lobbies = std::stoi(value);
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && options.rate > 0 && options.seconds > 0 && options.nodes > 0 && options.lobbies > 0;
}

// One node's connection and directory, listed in the fleet so its seats can be claimed.
struct Node {
  Node(platform::NetLoop& loop, const std::string& host, std::uint16_t port, const std::string& id)
      : id(id),
        link(loop, host, port, 2s),
        directory(link, id, 60s, kUnredeemedTicketLife),
        heartbeat(link, id, "ws://127.0.0.1:1", 60s, [] { return server::NodeStatus{}; }) {}
  // Nobody redeems the bench's tickets: they must outlive the run, or their seats would come back.
  static constexpr std::chrono::milliseconds kUnredeemedTicketLife{std::chrono::hours(1)};
  std::string id;
  server::RedisLink link;
  server::RedisDirectory directory;
  server::NodeHeartbeat heartbeat;
  server::RoomId nextRoom = 1;
};

// The accounts every claim is checked against.
struct Ledger {
  std::set<PlacedRoom> offered;
  std::set<PlacedRoom> claimed;
  std::uint64_t doubleClaims = 0;
  std::uint64_t strayClaims = 0;
  std::uint64_t joins = 0;
  std::uint64_t creates = 0;
  std::uint64_t nameRefusals = 0;
  std::uint64_t pending = 0;

  void Claimed(const PlacedRoom& room) {
    if (!offered.contains(room)) ++strayClaims;
    if (!claimed.insert(room).second) ++doubleClaims;
  }
};

class Matchmaking {
 public:
  Matchmaking(std::vector<std::unique_ptr<Node>>& nodes, int lobbies) : nodes(nodes), lobbyCount(lobbies) {}

  // One player's random join, as the service makes it.
  void Arrive(bool measured) {
    Node& node = *nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random)];
    const LobbyKey lobby = Lobby(std::uniform_int_distribution<int>(0, lobbyCount - 1)(random));
    node.directory.CountPlayer(lobby, 1);
    ++ledger.pending;
    const auto asked = Clock::now();
    node.directory.ClaimSeat(lobby, [this, &node, lobby, asked, measured](std::optional<server::SeatClaim> seat) {
      --ledger.pending;
      if (measured) claimLatency.Add(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
      if (seat) {
        ++ledger.joins;
        ledger.Claimed({.node = seat->node, .room = seat->room});
      } else {
        Open(node, lobby);
      }
    });
  }

  // Claims every seat still offered, so that each offered room is accounted for.
  void ClaimRemaining(platform::NetLoop& loop) {
    for (int lobby = 0; lobby < lobbyCount; ++lobby) {
      for (bool found = true; found;) {
        bool answered = false;
        nodes.front()->directory.ClaimSeat(Lobby(lobby), [&](std::optional<server::SeatClaim> seat) {
          answered = true;
          found = seat.has_value();
          if (found) ledger.Claimed({.node = seat->node, .room = seat->room});
        });
        while (!answered) loop.Poll();
      }
    }
  }

  const Ledger& Accounts() const { return ledger; }
  const loadtest::LatencyHistogram& ClaimLatency() const { return claimLatency; }

 private:
  static LobbyKey Lobby(int index) { return {.gameVersion = "1.0", .lobby = "bench-" + std::to_string(index)}; }

  void Open(Node& node, const LobbyKey& lobby) {
    const server::RoomId id = node.nextRoom++;
    ++ledger.creates;
    ++ledger.pending;
    node.directory.ClaimName(lobby, node.id + "-" + std::to_string(id), id, [this, &node, lobby, id](bool named) {
      --ledger.pending;
      if (!named) ++ledger.nameRefusals;
      ledger.offered.insert({.node = node.id, .room = id});
      node.directory.OfferSeat(lobby, id);
    });
  }

  std::vector<std::unique_ptr<Node>>& nodes;
  int lobbyCount;
  std::mt19937_64 random{20261224};
  Ledger ledger;
  loadtest::LatencyHistogram claimLatency;
};

// Runs the loop until `done` or the deadline.
template <class Done>
bool RunUntil(platform::NetLoop& loop, Done done, std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!done() && Clock::now() < deadline) {
    if (loop.Poll() == 0) std::this_thread::sleep_for(100us);
  }
  return done();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: breakshot-directory-bench [--redis redis://HOST:PORT] --rate R --seconds S [--nodes K] "
                 "[--lobbies L]\n");
    return 2;
  }
  support::RedisProcess ownRedis;
  std::string host = "127.0.0.1";
  std::string port;
  if (options.redis.empty()) {
    if (const auto problem = ownRedis.Start()) {
      std::fprintf(stderr, "breakshot-directory-bench: %s\n", problem->c_str());
      return 1;
    }
    port = std::to_string(ownRedis.Port());
  } else {
    const std::string address = options.redis.substr(options.redis.find("://") + 3);
    host = address.substr(0, address.rfind(':'));
    port = address.substr(address.rfind(':') + 1);
  }
  platform::NetLoop loop;
  std::vector<std::unique_ptr<Node>> nodes;
  int listed = 0;
  for (int i = 0; i < options.nodes; ++i) {
    nodes.push_back(std::make_unique<Node>(loop, host, static_cast<std::uint16_t>(std::stoi(port)),
                                           "bench-node-" + std::to_string(i + 1)));
    nodes.back()->heartbeat.Beat([&](bool ok, bool) { listed += ok ? 1 : 0; });
  }
  if (!RunUntil(
          loop, [&] { return listed == options.nodes; }, 10s)) {
    std::fprintf(stderr, "breakshot-directory-bench: Redis at %s:%s did not list the nodes\n", host.c_str(),
                 port.c_str());
    return 1;
  }
  Matchmaking matchmaking(nodes, options.lobbies);
  const std::string infoBefore = HostProbes::RedisInfo(host, port);
  const auto redisPid = static_cast<pid_t>(HostProbes::Field(infoBefore, "process_id", ':'));
  const double redisCpuBefore = HostProbes::CpuSeconds(redisPid).value_or(0.0);
  const auto start = Clock::now();
  loadtest::TickSchedule arrivals(start, std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / options.rate)));
  std::uint64_t arrived = 0;
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
  for (auto now = start; now < end; now = Clock::now()) {
    for (std::uint64_t due = arrivals.Due(now); due > 0; --due, ++arrived) matchmaking.Arrive(true);
    if (loop.Poll() == 0) std::this_thread::sleep_for(50us);
  }
  const double offeredSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  const bool settled = RunUntil(
      loop, [&] { return matchmaking.Accounts().pending == 0; }, 30s);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::string infoAfter = HostProbes::RedisInfo(host, port);
  const double redisCpu = HostProbes::CpuSeconds(redisPid).value_or(0.0) - redisCpuBefore;
  matchmaking.ClaimRemaining(loop);
  const Ledger& ledger = matchmaking.Accounts();
  const std::size_t lost = ledger.offered.size() - std::min(ledger.offered.size(), ledger.claimed.size());
  const std::string load = HostProbes::LoadAverage();
  const auto figure = [&](const char* name, double value, int decimals = 0) {
    std::printf("%s=%.*f load=%s\n", name, decimals, value, load.substr(0, load.find(' ')).c_str());
  };
  std::printf("load_average=%s\n", load.c_str());
  figure("nodes", options.nodes);
  figure("lobbies", options.lobbies);
  figure("offered_joins_per_second", static_cast<double>(arrived) / offeredSeconds);
  figure("answered_joins_per_second", static_cast<double>(ledger.joins + ledger.creates) / seconds);
  figure("joins_seated", static_cast<double>(ledger.joins));
  figure("rooms_opened", static_cast<double>(ledger.creates));
  figure("rooms_claimed_in_all", static_cast<double>(ledger.claimed.size()));
  figure("double_claims", static_cast<double>(ledger.doubleClaims));
  figure("stray_claims", static_cast<double>(ledger.strayClaims));
  figure("lost_seats", static_cast<double>(lost));
  figure("name_refusals", static_cast<double>(ledger.nameRefusals));
  figure("unanswered", settled ? 0.0 : static_cast<double>(ledger.pending));
  figure("redis_cpu_share", redisCpu / seconds, 3);
  figure("redis_ops_per_second", (HostProbes::Field(infoAfter, "total_commands_processed", ':') -
                                  HostProbes::Field(infoBefore, "total_commands_processed", ':')) /
                                     seconds);
  figure("claim_p50_ms", matchmaking.ClaimLatency().Quantile(0.50), 3);
  figure("claim_p99_ms", matchmaking.ClaimLatency().Quantile(0.99), 3);
  const bool sound = ledger.doubleClaims == 0 && ledger.strayClaims == 0 && lost == 0 && settled;
  return sound ? 0 : 1;
}

#pragma once
// What the service reports to operators on GET /metrics, in the Prometheus text format.
#include <cstdint>
#include <map>
#include <string>

#include "platform/net/transport/WsServerHost.hpp"
#include "server/LoopLag.hpp"
#include "server/MatchRooms.hpp"
#include "server/MatchWatch.hpp"
#include "server/ShotRunner.hpp"

namespace server {

struct ServiceMetrics {
  std::uint64_t rooms = 0;
  std::uint64_t players = 0;
  // Players who have joined a lobby, by the lobby's name (every game version together).
  std::map<std::string, std::uint64_t> playersByLobby;
  std::uint64_t connections = 0;
  std::uint64_t bufferedCalls = 0;
  std::uint64_t messagesTotal = 0;
  std::uint64_t droppedTotal = 0;
  std::uint64_t refusalsTotal = 0;
  std::uint64_t cutOffsTotal = 0;
  std::uint64_t refusedCallsTotal = 0;
  std::uint64_t handoffsTotal = 0;
  MatchCounts matches;
  bool directoryReachable = true;
  double messagesPerSecond = 0.0;
  std::uint64_t residentBytes = 0;
  bool draining = false;
  bool overloaded = false;
  std::uint64_t busyRefusalsTotal = 0;
  // Clients of a game version older than the referee's, turned away.
  std::uint64_t outdatedClientsTotal = 0;
  RefereeTotals referees;
  ShotRunnerStats shotsPlayed;
  LagQuantiles loopLag;
  platform::OutboxDepth outbox;

  std::string PrometheusText() const;
};

}  // namespace server

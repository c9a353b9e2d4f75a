#pragma once
// One driver process's share of the rooms: room r belongs to process r mod P and its creator
// connects to service r mod S, so the rooms of every process are spread over every service. A process holds at most
// what its descriptor limit allows (two sockets a room), so large runs use several.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "loadtest/BotThread.hpp"
#include "loadtest/DriverOutcome.hpp"
#include "loadtest/TrafficModel.hpp"

namespace loadtest {

struct DriverPlan {
  std::vector<std::string> servers;
  int rooms = 0;
  int processes = 1;
  int index = 0;
  int threads = 4;
  // The joiner connects to the next service, so its seat is always on another node.
  bool crossNodes = false;
  // Rooms are made in this many lobbies (0: a lobby for each room); the prefix keeps one run's
  // lobbies apart from another's.
  int lobbies = 0;
  std::string lobbyPrefix = "load-";
  // Null: every-frame traffic.
  const TrafficModel* model = nullptr;
  // Bare relays (LoadBot's BotPlan::bare); every room then has a lobby of its own.
  bool bare = false;
  // Refereed matches in the game's own lobbies (LoadBot's BotPlan::refereed).
  bool refereed = false;
};

class BotDriver {
 public:
  explicit BotDriver(const DriverPlan& plan);
  // Opens the rooms and returns once every client is seated or has failed, or nothing moved for a
  // while: when the last client was seated (or failed).
  TickSchedule::Clock::time_point Ramp();
  void Measure() { phase = BotPhase::Measuring; }
  // Ends the measured seconds, gives what was sent a few seconds to arrive, and stops.
  DriverOutcome Finish();

 private:
  int Sum(std::atomic<int> ThreadTally::*field) const;
  std::uint64_t Received() const;

  int clients = 0;
  std::atomic<BotPhase> phase{BotPhase::Playing};
  std::vector<std::unique_ptr<BotThread>> threads;
};

}  // namespace loadtest

#pragma once
// What an online autoplay run keeps across the scenes of one device: whether the bot plays, at
// which table, and the report of every finished match, in order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/MatchEnd.hpp"

namespace app {

struct OnlineReport {
  std::string winner;
  bool won = false;
  bool byDeparture = false;
  match::MatchEnd end = match::MatchEnd::Black;
  bool connectionLost = false;
  std::int32_t shots = 0;
  std::int32_t balance = 0;
  std::int32_t refused = 0;
  std::uint64_t frames = 0;
};

struct OnlineSession {
  bool enabled = false;
  // The table the bot picks: its demanded balance (100, 500, 1000, 5000, 20000 or 50000).
  std::int32_t table = 100;
  std::vector<OnlineReport> reports;
  std::function<void(const OnlineReport&)> onMatchEnd;
};

}  // namespace app

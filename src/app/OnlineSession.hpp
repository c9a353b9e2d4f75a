#pragma once
// What an online autoplay run keeps across the scenes of one device: whether the bot plays, at
// which table, and the report of every finished match, in order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/TableTiers.hpp"

namespace app {

struct OnlineReport {
  std::string winner;
  bool won = false;
  bool byDeparture = false;
  bool connectionLost = false;
  std::int32_t shots = 0;
  std::int32_t balance = 0;
  std::int32_t refused = 0;
  std::uint64_t frames = 0;
};

struct OnlineSession {
  bool enabled = false;
  // The table the bot picks, by the balance it demands (a row of match::TableTiers).
  std::int32_t table = match::TableTiers::kTables[0].demanded;
  std::vector<OnlineReport> reports;
  std::function<void(const OnlineReport&)> onMatchEnd;
};

}  // namespace app

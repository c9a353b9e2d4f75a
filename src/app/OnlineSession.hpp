#pragma once
// What an online autoplay run keeps across the scenes of one device: whether the bot plays, at
// which table and level, its seed, and the report of every finished match, in order.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ai/AILevels.hpp"
#include "match/MatchEnd.hpp"
#include "match/TableTiers.hpp"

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
  // The table the bot picks, by the balance it demands (a row of match::TableTiers).
  std::int32_t table = match::TableTiers::kTables[0].demanded;
  // The bot plays as the computer of this level; none: the easiest pot, with a steady player's
  // unsteadiness.
  std::optional<ai::AILevel> level;
  // With the match's number and the shot's, what every shot's noise and choice is drawn from.
  std::uint64_t seed = 1;
  // Off: the bot waits for a player however long (the soak, where a computer's match would leave
  // the ledger).
  bool fallBack = true;
  // Off once the run has played its matches: the table choice then only connects, so the matches
  // left to settle are asked about and no new one starts.
  bool playing = true;
  std::vector<OnlineReport> reports;
  std::function<void(const OnlineReport&)> onMatchEnd;
};

}  // namespace app

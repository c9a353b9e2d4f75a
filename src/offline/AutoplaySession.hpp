#pragma once
// What an autoplay run keeps across the scenes of one device: whether the bot plays (and at which
// level, if it plays as the computer would), and the report of every finished match, in order.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ai/AILevels.hpp"
#include "match/MatchEnd.hpp"

namespace offline {

// One seat's play over a match.
struct SeatRecord {
  std::int32_t shots = 0;
  // Shots meant to pot (all but the break and safeties), and those after which the seat kept
  // the turn or won.
  std::int32_t attempts = 0;
  std::int32_t attemptsPotted = 0;
  std::int32_t visits = 0;
  std::int32_t ballsPotted = 0;
};

struct MatchReport {
  bool humanWon = false;
  match::MatchEnd end = match::MatchEnd::Black;
  std::int32_t shots = 0;
  std::int32_t balance = 0;
  std::uint64_t frames = 0;
  std::array<SeatRecord, 2> seats{};  // the bot's seat, then the computer's
  // The seat that broke won without the other seat ever coming to the table.
  bool breakAndRun = false;
  // The break: object balls potted, object balls that reached a cushion, the black down, the
  // cue ball down.
  std::int32_t breakPotted = 0;
  std::int32_t breakCushions = 0;
  bool breakBlack = false;
  bool breakScratch = false;
};

struct AutoplaySession {
  bool enabled = false;
  // With a level the bot plays the human's seat as the computer of that level would.
  std::optional<ai::AILevel> level;
  // With a table the bot plays every match there, its purse topped up to the fee if need be.
  std::optional<std::int32_t> table;
  // Game time after which a match that has not ended is given up as void, its fee paid back.
  double stallSeconds = 30.0 * 60.0;
  std::vector<MatchReport> reports;
  // Told of each match as it ends (the command line prints it).
  std::function<void(const MatchReport&)> onMatchEnd;
};

}  // namespace offline

#pragma once
// What an autoplay run keeps across the scenes of one device: whether the bot plays, and the
// report of every finished match, in order.
#include <cstdint>
#include <functional>
#include <vector>

namespace offline {

struct MatchReport {
  bool humanWon = false;
  std::int32_t shots = 0;
  std::int32_t balance = 0;
  std::uint64_t frames = 0;
};

struct AutoplaySession {
  bool enabled = false;
  std::vector<MatchReport> reports;
  // Told of each match as it ends (the command line prints it).
  std::function<void(const MatchReport&)> onMatchEnd;
};

}  // namespace offline

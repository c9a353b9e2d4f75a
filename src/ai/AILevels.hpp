#pragma once
// The computer's four levels. Easy is the plain computer of the match against the computer (a
// random ball of its group, straight, at seven eighths of full power); Medium, Hard and Pro plan
// each shot on a copy of the table with the solver, and differ in how steady their cue arm is
// (the noise on angle, speed and spin) and in how much they think.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ai {

enum class AILevel : std::uint8_t { Easy, Medium, Hard, Pro };

struct LevelSettings {
  // One standard deviation of the shot as played: heading in degrees, speed as a share of the
  // speed meant, the tip's offset as a share of the miscue limit.
  double angleNoiseDegrees = 0.0;
  double speedNoise = 0.0;
  double spinNoise = 0.0;
  // Noisy runs of each candidate on the solver.
  int samples = 0;
  // Cuts thinner than this are not tried.
  double cutLimitDegrees = 0.0;
  // Candidates evaluated at most (the easiest first), and how many of the best get the next shot
  // planned from where their cue ball stops.
  int maxCandidates = 0;
  int lookahead = 0;
};

class AILevels {
 public:
  AILevels() = delete;

  static constexpr const char* kStoreKey = "AI_LEVEL";
  static constexpr AILevel kDefault = AILevel::Easy;
  static constexpr int kCount = 4;

  static LevelSettings Settings(AILevel level);
  static bool Plans(AILevel level) { return level != AILevel::Easy; }
  // "easy", "medium", "hard", "pro" in any case, or the level's number 0-3.
  static std::optional<AILevel> Parse(std::string_view text);
  static std::optional<AILevel> FromIndex(int index);
  static const char* Name(AILevel level);
};

}  // namespace ai

/*
 * Maps the computer's levels to their planning numbers and names, and turns text or a number back
 * into a level. The enum's values, the order of the name table and the digits accepted as text
 * form one sequence, so a level added or moved must change in all of them.
 */
#include "ai/AILevels.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace ai {

namespace {
constexpr std::array<const char*, AILevels::kCount> kNames{"Easy", "Medium", "Hard", "Pro"};

std::string Lower(std::string_view text) {
  std::string out(text);
  // Taking each character as unsigned char keeps std::tolower defined for bytes above 127.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}
}  // namespace

LevelSettings AILevels::Settings(AILevel level) {
  switch (level) {
    case AILevel::Easy:
      return {};
    case AILevel::Medium:
      return {.angleNoiseDegrees = 0.45,
              .speedNoise = 0.06,
              .spinNoise = 0.3,
              .samples = 5,
              .cutLimitDegrees = 60.0,
              .maxCandidates = 10,
              .lookahead = 0};
    case AILevel::Hard:
      return {.angleNoiseDegrees = 0.18,
              .speedNoise = 0.03,
              .spinNoise = 0.15,
              .samples = 7,
              .cutLimitDegrees = 70.0,
              .maxCandidates = 16,
              .lookahead = 0};
    case AILevel::Pro:
      return {.angleNoiseDegrees = 0.04,
              .speedNoise = 0.01,
              .spinNoise = 0.05,
              .samples = 8,
              .cutLimitDegrees = 75.0,
              .maxCandidates = 20,
              .lookahead = 3};
  }
  return {};
}

std::optional<AILevel> AILevels::Parse(std::string_view text) {
  const std::string lower = Lower(text);
  for (int i = 0; i < kCount; ++i) {
    // Both sides are lowered, so "PRO" and "3" give the same level, while "03" gives none.
    if (lower == Lower(kNames[static_cast<std::size_t>(i)]) || lower == std::to_string(i)) return FromIndex(i);
  }
  return std::nullopt;
}

std::optional<AILevel> AILevels::FromIndex(int index) {
  // The range is checked before the cast because Name indexes its table by the level without a
  // check.
  if (index < 0 || index >= kCount) return std::nullopt;
  return static_cast<AILevel>(index);
}

const char* AILevels::Name(AILevel level) { return kNames[static_cast<std::size_t>(level)]; }

}  // namespace ai

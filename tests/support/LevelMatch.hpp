#pragma once
// A headless match against the computer with the autoplay bot in the human's seat, each seat
// playing at a level: the set-up the level tests and the thinking benchmark share.
#include <cstdint>

#include "ai/AILevels.hpp"
#include "platform/App.hpp"

namespace testing_support {

platform::AppConfig SeededConfig(std::uint64_t seed);

// Installs the bot at `bot` against the computer at `computer` on the 500 table and starts "AI".
void StartLevelMatch(platform::App& app, ai::AILevel bot, ai::AILevel computer);

}  // namespace testing_support

#pragma once
// A headless device for tests: memory store, fixed seed, quiet log, virtual clock.
#include <memory>
#include <string>

#include "platform/App.hpp"

namespace testing_support {

inline constexpr double kFrame = 1.0 / 60.0;

inline platform::AppConfig QuietConfig() {
  return {.headless = true, .memoryStore = true, .seed = 7, .echoLog = false};
}

// Steps the device's clock for the given number of seconds in whole frames.
void RunFor(platform::App& app, double seconds, double frame = kFrame);

// With BREAKSHOT_SHAPES_DIR set, writes the device's screen there as NAME.png, to be looked at.
void ShowIfAsked(platform::App& app, const std::string& name);

}  // namespace testing_support

#pragma once
// The check every wager table makes before it lets the player in (economy::WagerGate): a
// refusal ("Not enough money to play", or that progress cannot be saved right now) is shown in
// the field tagged "ErrorUI", and nothing else changes.
#include <cstdint>

namespace platform {
class App;
}

namespace front {

class TableGate {
 public:
  static constexpr const char* kErrorTag = "ErrorUI";

  static bool Admit(platform::App& app, std::int32_t demanded);
};

}  // namespace front

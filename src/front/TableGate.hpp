#pragma once
// The balance check every wager table makes before it lets the player in: a balance below the
// demand is refused with "Not enough money to play" in the field tagged "ErrorUI", and nothing
// else changes. A balance equal to the demand is enough.
#include <cstdint>

namespace platform {
class App;
}

namespace front {

class TableGate {
 public:
  static constexpr const char* kRefusal = "Not enough money to play";
  static constexpr const char* kErrorTag = "ErrorUI";

  static bool Admit(platform::App& app, std::int32_t demanded);
};

}  // namespace front

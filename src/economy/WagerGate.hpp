#pragma once
// Whether a match may be played for coins: the one decision every wagered start passes (the
// online and offline tables, the online fall-back to the computer). It is refused while the store
// cannot save (a write failed and none has succeeded since, or the file can only be read), since
// neither the fee nor a prize would be kept, and when the balance is below what the table
// demands; a balance equal to the demand is enough.
#include <cstdint>

#include "platform/store/KeyValueStore.hpp"

namespace economy {

class WagerGate {
 public:
  static constexpr const char* kNotEnoughMoney = "Not enough money to play";
  static constexpr const char* kCannotSave =
      "Your progress cannot be saved right now: free some space to play for coins.";

  // Null when the wager may go ahead, else the words that refuse it.
  static const char* Refusal(platform::KeyValueStore& store, std::int32_t demanded);
};

}  // namespace economy

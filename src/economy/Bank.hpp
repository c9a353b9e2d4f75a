#pragma once
// The component through which matches and rewards change the coin balance. It keeps no state:
// every instance reads and writes the same stored "COINS".
#include <cstdint>

#include "platform/core/Component.hpp"

namespace economy {

class Bank : public platform::Component {
 public:
  void AddCoins(std::int32_t coins);
  // No balance goes below zero: a charge larger than the balance is refused (false, logged) and
  // the balance stays as it is. Every start a player can make is gated before it charges
  // (WagerGate), so only a start that bypassed the gates meets the refusal.
  bool RemoveCoins(std::int32_t coins);
  // The arithmetic itself, for callers that change "COINS" directly: the result is held to the
  // 32-bit range instead of wrapping round.
  static std::int32_t Sum(std::int32_t balance, std::int64_t change);
};

}  // namespace economy

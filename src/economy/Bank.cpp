/*
 * Adds to or charges the stored coin balance. Both paths read it, pass the change through Sum and
 * write the result back.
 */
#include "economy/Bank.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "economy/SavedData.hpp"
#include "platform/App.hpp"

namespace economy {

std::int32_t Bank::Sum(std::int32_t balance, std::int64_t change) {
  // Widened first so the sum can pass the 32-bit limit before it is clamped: 2147483647 + 1
  // becomes 2147483648, then 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(balance) + change;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void Bank::AddCoins(std::int32_t coins) {
  platform::KeyValueStore& store = GetApp().Store();
  SavedData::SaveCoins(store, Sum(SavedData::GetCoins(store), coins));
}

bool Bank::RemoveCoins(std::int32_t coins) {
  platform::KeyValueStore& store = GetApp().Store();
  const std::int32_t balance = SavedData::GetCoins(store);
  if (coins > balance) {
    GetLog().Warning("Bank: a charge of " + std::to_string(coins) + " coins from a balance of " +
                     std::to_string(balance) + " was refused");
    return false;
  }
  // Widened before the minus sign, since the lowest 32-bit value has no positive counterpart in 32
  // bits.
  SavedData::SaveCoins(store, Sum(balance, -static_cast<std::int64_t>(coins)));
  return true;
}

}  // namespace economy

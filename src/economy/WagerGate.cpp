/*
 * Tests saving before the balance, so a player who fails both reads the storage message.
 */
#include "economy/WagerGate.hpp"

#include "economy/SavedData.hpp"

namespace economy {

const char* WagerGate::Refusal(platform::KeyValueStore& store, std::int32_t demanded) {
  if (store.SaveFailing()) return kCannotSave;
  if (SavedData::GetCoins(store) < demanded) return kNotEnoughMoney;
  return nullptr;
}

}  // namespace economy

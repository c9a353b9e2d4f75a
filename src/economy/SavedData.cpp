/*
 * Gives each saved value a typed pair of functions over one fixed key of the store passed in. No
 * state is held here, so two calls with the same store see each other's writes. Values go through
 * unchecked, which leaves ranges and meaning to the callers.
 */
#include "economy/SavedData.hpp"

namespace economy {

using platform::KeyValueStore;

void SavedData::SaveUsername(KeyValueStore& store, const std::string& username) {
  store.SetString(USERNAME_KEY, username);
}
std::string SavedData::GetUsername(KeyValueStore& store) { return store.GetString(USERNAME_KEY); }
// Replaces the balance rather than adding to it; a caller that pays must read, add and save, as
// Wheel::Pay does when it has no bank.
void SavedData::SaveCoins(KeyValueStore& store, std::int32_t coins) { store.SetInt(COINS_KEY, coins); }
std::int32_t SavedData::GetCoins(KeyValueStore& store) { return store.GetInt(COINS_KEY); }
void SavedData::SaveFirstLogin(KeyValueStore& store, std::int32_t boolean) { store.SetInt(FIRST_LOGIN_KEY, boolean); }
std::int32_t SavedData::GetFirstLogin(KeyValueStore& store) { return store.GetInt(FIRST_LOGIN_KEY); }
void SavedData::SaveCue_1_Status(KeyValueStore& store, std::int32_t status) { store.SetInt(CUE_1_STATUS_KEY, status); }
std::int32_t SavedData::GetCue_1_Status(KeyValueStore& store) { return store.GetInt(CUE_1_STATUS_KEY); }
void SavedData::SaveCue_2_Status(KeyValueStore& store, std::int32_t status) { store.SetInt(CUE_2_STATUS_KEY, status); }
std::int32_t SavedData::GetCue_2_Status(KeyValueStore& store) { return store.GetInt(CUE_2_STATUS_KEY); }
void SavedData::SaveCue_3_Status(KeyValueStore& store, std::int32_t status) { store.SetInt(CUE_3_STATUS_KEY, status); }
std::int32_t SavedData::GetCue_3_Status(KeyValueStore& store) { return store.GetInt(CUE_3_STATUS_KEY); }
// Writes the day key alone. RewardDay::TakenToday looks at the date key first, so once a date is
// stored this call does not change its answer; RewardDay::MarkTaken writes both.
void SavedData::SaveLastDayWheel(KeyValueStore& store, std::int32_t day) { store.SetInt(LAST_DAY_WHEEL_KEY, day); }
std::int32_t SavedData::GetLastDayWheel(KeyValueStore& store) { return store.GetInt(LAST_DAY_WHEEL_KEY); }
// As with the wheel's day, this leaves LAST_DATE_REWARDED untouched.
void SavedData::SaveLastDayRewarded(KeyValueStore& store, std::int32_t day) {
  store.SetInt(LAST_DAY_REWARDED_KEY, day);
}
std::int32_t SavedData::GetLastDayRewarded(KeyValueStore& store) { return store.GetInt(LAST_DAY_REWARDED_KEY); }
void SavedData::SaveAvatar(KeyValueStore& store, std::int32_t avatarIndex) { store.SetInt(AVATAR_KEY, avatarIndex); }
std::int32_t SavedData::GetAvatar(KeyValueStore& store) { return store.GetInt(AVATAR_KEY); }

}  // namespace economy

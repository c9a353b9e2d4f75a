/*
 * Decides from two stored numbers per reward, the date and the day of the month, whether it was
 * taken today; both functions must be given the same key pair.
 */
#include "economy/RewardDay.hpp"

#include "economy/SavedData.hpp"

namespace economy {

RewardKeys RewardDay::Daily() { return {SavedData::LAST_DATE_REWARDED_KEY, SavedData::LAST_DAY_REWARDED_KEY}; }

RewardKeys RewardDay::Wheel() { return {SavedData::LAST_DATE_WHEEL_KEY, SavedData::LAST_DAY_WHEEL_KEY}; }

bool RewardDay::TakenToday(platform::KeyValueStore& store, const platform::LocalDate& today, RewardKeys keys) {
  // Once a date is stored it alone decides, and the day key no longer counts.
  if (store.HasKey(keys.date)) return store.GetInt(keys.date) == today.YearMonthDay();
  return store.GetInt(keys.day) == today.DayOfMonth();
}

void RewardDay::MarkTaken(platform::KeyValueStore& store, const platform::LocalDate& today, RewardKeys keys) {
  store.SetInt(keys.date, today.YearMonthDay());
  store.SetInt(keys.day, today.DayOfMonth());
}

}  // namespace economy

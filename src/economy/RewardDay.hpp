#pragma once
// Once-a-day rewards: whether one was taken today, and marking it taken. The whole date is
// compared (the 24th of one month does not block the 24th of the next); a profile from before
// dates were kept has only the day of the month, which is read as it always was.
#include "platform/store/KeyValueStore.hpp"
#include "platform/system/LocalDate.hpp"

namespace economy {

struct RewardKeys {
  const char* date;
  const char* day;
};

class RewardDay {
 public:
  static RewardKeys Daily();
  // The wheel's keys, which the bonus reel shares.
  static RewardKeys Wheel();

  static bool TakenToday(platform::KeyValueStore& store, const platform::LocalDate& today, RewardKeys keys);
  static void MarkTaken(platform::KeyValueStore& store, const platform::LocalDate& today, RewardKeys keys);
};

}  // namespace economy

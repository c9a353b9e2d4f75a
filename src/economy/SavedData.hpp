#pragma once
// Coins, rewards and shop. SavedData names the keys the game keeps in the device's store; every
// accessor reads or writes the store at once, nothing is cached.
#include <cstdint>
#include <string>

#include "platform/store/KeyValueStore.hpp"

namespace economy {

class SavedData {
 public:
  static constexpr const char* USERNAME_KEY = "USERNAME";
  static constexpr const char* COINS_KEY = "COINS";
  static constexpr const char* FIRST_LOGIN_KEY = "FIRST_LOGIN";
  static constexpr const char* CUE_1_STATUS_KEY = "CUE_1_STATUS";
  static constexpr const char* CUE_2_STATUS_KEY = "CUE_2_STATUS";
  static constexpr const char* CUE_3_STATUS_KEY = "CUE_3_STATUS";
  static constexpr const char* LAST_DAY_WHEEL_KEY = "LAST_DAY_WHEEL_REWARDED";
  static constexpr const char* LAST_DAY_REWARDED_KEY = "LAST_DAY_REWARDED";
  static constexpr const char* AVATAR_KEY = "AVATAR";
  // The whole date (yyyymmdd) of the last wheel spin or bonus reel, and of the last daily
  // reward. The day keys above keep the day of the month, as older versions read them.
  static constexpr const char* LAST_DATE_WHEEL_KEY = "LAST_DATE_WHEEL_REWARDED";
  static constexpr const char* LAST_DATE_REWARDED_KEY = "LAST_DATE_REWARDED";
  // 1 while the match against the computer is played on the beginner table (no called pocket).
  static constexpr const char* CATEGORY_KEY = "Category";
  // The player's switches: 1 silences the game's sounds, 1 stops the music; absent, both play.
  static constexpr const char* SOUND_OFF_KEY = "SOUND_OFF";
  static constexpr const char* MUSIC_OFF_KEY = "MUSIC_OFF";

  SavedData() = delete;

  static void SaveUsername(platform::KeyValueStore& store, const std::string& username);
  static std::string GetUsername(platform::KeyValueStore& store);
  static void SaveCoins(platform::KeyValueStore& store, std::int32_t coins);
  static std::int32_t GetCoins(platform::KeyValueStore& store);
  static void SaveFirstLogin(platform::KeyValueStore& store, std::int32_t boolean);
  static std::int32_t GetFirstLogin(platform::KeyValueStore& store);
  static void SaveCue_1_Status(platform::KeyValueStore& store, std::int32_t status);
  static std::int32_t GetCue_1_Status(platform::KeyValueStore& store);
  static void SaveCue_2_Status(platform::KeyValueStore& store, std::int32_t status);
  static std::int32_t GetCue_2_Status(platform::KeyValueStore& store);
  static void SaveCue_3_Status(platform::KeyValueStore& store, std::int32_t status);
  static std::int32_t GetCue_3_Status(platform::KeyValueStore& store);
  static void SaveLastDayWheel(platform::KeyValueStore& store, std::int32_t day);
  static std::int32_t GetLastDayWheel(platform::KeyValueStore& store);
  static void SaveLastDayRewarded(platform::KeyValueStore& store, std::int32_t day);
  static std::int32_t GetLastDayRewarded(platform::KeyValueStore& store);
  static void SaveAvatar(platform::KeyValueStore& store, std::int32_t avatarIndex);
  static std::int32_t GetAvatar(platform::KeyValueStore& store);
};

}  // namespace economy

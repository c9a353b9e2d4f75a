/*
 * Reads the stored statuses in shop order and stops at the first match, so the lowest number wins
 * when several cues are marked.
 */
#include "shot/CueChoice.hpp"

#include "economy/SavedData.hpp"

namespace shot {

int CueChoice::CueInUse(platform::KeyValueStore& store) {
  using economy::SavedData;
  if (SavedData::GetCue_1_Status(store) == kInUse) return 1;
  if (SavedData::GetCue_2_Status(store) == kInUse) return 2;
  if (SavedData::GetCue_3_Status(store) == kInUse) return 3;
  return 0;
}

}  // namespace shot

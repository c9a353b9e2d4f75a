/*
 * Checks the stored statuses in cue order, so the lowest cue wins if several are marked in use.
 */
#include "economy/CueChoice.hpp"

#include "economy/SavedData.hpp"

namespace economy {

int CueChoice::CueInUse(platform::KeyValueStore& store) {
  if (SavedData::GetCue_1_Status(store) == kInUse) return 1;
  if (SavedData::GetCue_2_Status(store) == kInUse) return 2;
  if (SavedData::GetCue_3_Status(store) == kInUse) return 3;
  return 0;
}

}  // namespace economy

#pragma once
// Which of the three shop cues is in use: the first whose stored status marks it so.
#include <cstdint>

namespace platform {
class KeyValueStore;
}

namespace economy {

class CueChoice {
 public:
  CueChoice() = delete;

  // 1, 2 or 3; 0 when no cue is marked in use.
  static int CueInUse(platform::KeyValueStore& store);

  static constexpr std::int32_t kInUse = 3;
};

}  // namespace economy

#pragma once
// How a room is created.
#include <cstdint>

namespace platform {

struct RoomOptions {
  // 0: the service's own limit.
  std::int32_t maxPlayers = 0;
  // Every player sees the others' user ids.
  bool publishUserId = false;
  // A hidden room is never found by a random join; a closed one is never joined at all.
  bool isVisible = true;
  bool isOpen = true;
};

}  // namespace platform

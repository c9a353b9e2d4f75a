#pragma once
// The room service's limits: everything a misbehaving or overeager client could otherwise grow.
#include <cstddef>
#include <cstdint>

namespace server {

struct ServiceLimits {
  std::size_t maxMessageBytes = 4096;
  // Per peer: a match sends a clock call every frame plus ball states, so this is generous.
  double messagesPerSecond = 300.0;
  double messageBurst = 600.0;
  std::size_t maxRooms = 20000;
  std::int32_t maxPlayersPerRoom = 16;
  // A random join only fills rooms created for this many players.
  std::int32_t matchRoomSize = 2;
  // Buffered calls kept per room (plain setters replace their earlier call, so a match stays small).
  std::size_t maxBufferedCalls = 2048;
  std::size_t maxBufferedBytes = std::size_t{256} * 1024;
  std::size_t maxNameBytes = 64;
  // How far a reader may fall behind before it is cut off: little before it is in a room (it is
  // sent only replies), enough in a room for a joiner's replay of the whole store.
  std::size_t maxQueuedBytesOutsideRoom = std::size_t{32} * 1024;
  std::size_t maxQueuedBytesInRoom = 1 << 20;
  double peerTimeoutSeconds = 20.0;
  // How long a player whose random join failed may take to create its room before others stop
  // waiting for it; a random join that has waited this long on others' rooms makes its own.
  double createGraceSeconds = 5.0;
  // How long a random join or a creation waits on an unreachable shared directory before it is
  // refused.
  double directoryWaitSeconds = 10.0;
};

}  // namespace server

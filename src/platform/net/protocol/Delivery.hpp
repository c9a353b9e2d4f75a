#pragma once
// Who runs a remote call. The values are also the call's delivery on the wire.
#include <cstdint>

namespace platform {

enum class Delivery : std::uint8_t {
  // Runs at once on the sender and on every other device when it arrives.
  All = 0,
  // The same, and the room keeps the call and replays it, in order, to a device that enters later.
  AllBuffered = 1,
  // Not run on the sender; runs on the other devices and is kept for later entrants.
  OthersBuffered = 2,
  // Runs only on the device that owns the carrying view (at once if that is the sender).
  Owner = 3,
  // Runs on no device: the room service takes it (an intent to the referee of a match room).
  Service = 4,
};
inline constexpr std::uint8_t kDeliveryCount = 5;

inline bool IsBuffered(Delivery delivery) {
  return delivery == Delivery::AllBuffered || delivery == Delivery::OthersBuffered;
}

}  // namespace platform

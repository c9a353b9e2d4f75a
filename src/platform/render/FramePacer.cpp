/*
 * Notes each drawn frame and restarts the settle time only when its picture has changed.
 */
#include "platform/render/FramePacer.hpp"

namespace platform {

void FramePacer::Drew(double now, std::uint64_t picture) {
  if (!drawnBefore || picture != lastPicture) lastChange = now;
  drawnBefore = true;
  lastPicture = picture;
  lastDraw = now;
}

}  // namespace platform

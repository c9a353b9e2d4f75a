#pragma once
// When the window draws, to spare a phone's battery. While the picture keeps changing (things
// moving, an animation running) or the player touches the screen, every frame is drawn at the
// display's rate; once the picture has stood still for kSettleSeconds, a frame is drawn only
// every kIdleSeconds to see whether something changed, and any input wakes it at once.
// Times are the device's clock in seconds.
#include <cstdint>
#include <limits>

namespace platform {

class FramePacer {
 public:
  static constexpr double kSettleSeconds = 0.5;
  static constexpr double kIdleSeconds = 0.5;

  // The player did something this frame: the picture is about to change.
  void Touched(double now) { lastChange = now; }
  bool Due(double now) const { return now - lastChange < kSettleSeconds || now - lastDraw >= kIdleSeconds; }
  // A frame was drawn; `picture` identifies what it showed (it differs whenever the pixels may).
  void Drew(double now, std::uint64_t picture);
  bool Idle(double now) const { return now - lastChange >= kSettleSeconds; }

 private:
  static constexpr double kLongAgo = -std::numeric_limits<double>::infinity();
  double lastChange = kLongAgo;
  double lastDraw = kLongAgo;
  std::uint64_t lastPicture = 0;
  bool drawnBefore = false;
};

}  // namespace platform

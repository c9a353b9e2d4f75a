#pragma once
// Aiming in one drag, free of any scene: while the finger is down the aim points from the cue
// ball towards the finger, so the farther the finger, the finer a pixel turns it. Near a ball's
// full-contact ghost position the aim is drawn onto that ball's contact circle, to the point of
// the circle nearest the finger (the snap); the pull fades out with distance, so the aim never
// jumps, neither at the edge of the snap nor anywhere else along a drag. All points are
// table-plane (x, z).
#include <cstddef>
#include <optional>
#include <span>

#include "platform/core/VecMath.hpp"
#include "shot/TableBounds.hpp"

namespace shot {

class FingerAim {
 public:
  FingerAim() = delete;

  // The unit aim direction for a finger at `finger`; nullopt while the finger is too near the
  // cue ball for its direction to mean anything (the aim then stays as it was).
  static std::optional<platform::Vec2> Direction(platform::Vec2 cueBall, platform::Vec2 finger, float radius,
                                                 std::span<const platform::Vec2> balls, const TableBounds& bounds);
  // Where the ghost sits for a full hit on `ball`: a contact's length short of its centre.
  static platform::Vec2 FullContactGhost(platform::Vec2 cueBall, platform::Vec2 ball, float radius);
  // How much of the snap acts on a finger `distance` from a full-contact ghost position: all of
  // it within kHoldWidths ball widths, none from kReleaseWidths on, smoothly in between.
  static float SnapWeight(float distance, float radius);

  // The snap holds within three quarters of a ball's width and is gone at a whole width, where
  // the ball's own centre lies (there the nearest point of the circle turns all the way round).
  static constexpr float kHoldWidths = 0.75f;
  static constexpr float kReleaseWidths = 1.0f;
  // Closer to the cue ball than its own radius the finger gives no direction.
  static constexpr float kDeadRadii = 1.0f;

 private:
  // The reachable ball whose full-contact ghost lies nearest the finger, if any snaps at all.
  static std::optional<std::size_t> SnapTarget(platform::Vec2 cueBall, platform::Vec2 finger, float radius,
                                               std::span<const platform::Vec2> balls, const TableBounds& bounds);
};

}  // namespace shot

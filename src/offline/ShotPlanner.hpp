#pragma once
// The autoplay bot's eye for a shot, free of any scene: which ball to send into which pocket,
// where the ghost ball must sit for it, how hard to hit, and where to put the cue ball when it
// is in hand. Positions are table-plane points (x, z); heights are ignored. The list of balls
// leaves out the cue ball.
#include <optional>
#include <span>
#include <vector>

#include "platform/core/VecMath.hpp"
#include "shot/TableBounds.hpp"

namespace offline {

struct PlanBall {
  platform::Vec3 position{0.0f};
  // A ball the shooter may aim at (its group, or the black once the group is cleared).
  bool eligible = false;
};

struct PlannedShot {
  std::size_t target = 0;
  // Index into the table's pocket list; empty for a plain hit with no pocket in view.
  std::optional<std::size_t> pocket;
  platform::Vec3 ghost{0.0f};
  // Slider value, 0..1 (on the slider's curve).
  float power = 0.5f;
};

class ShotPlanner {
 public:
  static constexpr float kBallDiameter = 0.3f;
  // Beyond this cut (cosine) a pot is too thin to be worth trying.
  static constexpr float kThinnestCut = 0.35f;

  // The easiest clear pot, or else a full hit on the nearest eligible ball.
  static std::optional<PlannedShot> Plan(platform::Vec3 cueBall, std::span<const PlanBall> balls);
  // The best pot for one given ball, or a full hit on it.
  static PlannedShot PlanFor(platform::Vec3 cueBall, std::span<const PlanBall> balls, std::size_t target);
  // A spot for the cue ball straight behind an easy pot, inside the bounds and clear of balls.
  static std::optional<platform::Vec3> PlaceCueBall(std::span<const PlanBall> balls, const shot::TableBounds& bounds);

  static std::vector<platform::Vec3> PocketAims();
  // True when a ball can roll from `from` to `to` without touching any ball but the skipped ones.
  static bool PathClear(platform::Vec3 from, platform::Vec3 to, std::span<const PlanBall> balls,
                        std::optional<std::size_t> skip, std::optional<std::size_t> skipToo = std::nullopt);
  // The power slider's value for a shot: the speed it needs, on the slider's curve.
  static float PowerFor(float cueTravel, float objectTravel, float cutCosine);
  // The bot's softest and hardest shot, in world units per second.
  static constexpr float kSoftest = 4.5f;
  static constexpr float kHardest = 27.0f;

 private:
  struct Candidate {
    PlannedShot shot;
    float score = 0.0f;
  };
  static std::optional<Candidate> BestPocket(platform::Vec3 cueBall, std::span<const PlanBall> balls,
                                             std::size_t target, bool needClearCuePath);
  static PlannedShot FullHit(platform::Vec3 cueBall, std::span<const PlanBall> balls, std::size_t target);
  static bool SpotFree(platform::Vec3 spot, std::span<const PlanBall> balls);
};

}  // namespace offline

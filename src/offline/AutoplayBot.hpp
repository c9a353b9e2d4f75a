#pragma once
// Plays the human seat of the match against the computer through the pointer, as a person
// would: it puts the cue ball down when it has ball in hand, presses on the cloth far along the
// line of the easiest pot (the aim points at the finger) and turns its finger till the aim lies
// on that line, lets go, then presses the power slider at the chosen power and releases it. It also
// calls a pocket when offered, counts the shots of both seats and reports the match when it ends.
// Given a level, it plays the seat as the computer of that level would instead.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "ai/AILevels.hpp"
#include "offline/MatchTally.hpp"
#include "offline/ShotPlanner.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {
class Camera;
class Input;
}  // namespace platform

namespace offline {

class WhiteBallLauncherAI;
class BallAI;
class CushionWatch;
class GameManagerAI;
class PlayerAI;
class TableAI;

class AutoplayBot : public platform::Component {
 public:
  // Frames of aiming, over all the presses of one turn, after which the bot shoots with whatever
  // aim it has: a turn always ends in a shot.
  static constexpr int kAimingFrames = 240;
  // Degrees of heading the aim may lack when the bot lets go.
  static constexpr float kBearingTolerance = 0.02f;
  static constexpr int kAdCheckFrames = 10;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  enum class Phase { Waiting, Placing, Pressing, Aiming, Settling, Powering, Releasing };

  bool MayAct() const;
  void Decide();
  void StartPlacing();
  void PlaceStep();
  void StartAiming();
  bool OutOfAimingTime() const;
  void ShootAsAimed();
  void AimStep();
  void PowerStep();
  bool PocketCallOffered() const;
  void CallPocket();
  void PlayAtLevel(ai::AILevel level);
  void CountShots();
  void WatchTheBreak();
  void ShotLeft(int seat, PlayerAI& shooter);
  std::array<std::int32_t, 2> Racks() const;
  void ReportIfOver();
  void VoidIfStalled();

  std::vector<PlanBall> TableBalls(std::vector<BallAI*>* order = nullptr) const;
  platform::Vec3 CueBallPosition() const;
  platform::Vec3 FarAlong(platform::Vec3 ghost) const;
  platform::Vec2 ToScreen(platform::Vec3 world) const;
  platform::Vec3 PointerWorld() const;
  platform::Input& Pointer() const;

  platform::Ref<GameManagerAI> manager;
  platform::Ref<TableAI> table;
  platform::Ref<PlayerAI> human;
  platform::Ref<PlayerAI> computer;
  platform::Ref<offline::WhiteBallLauncherAI> launcher;

  Phase phase = Phase::Waiting;
  int phaseFrames = 0;
  int frames = 0;
  bool placedThisTurn = false;
  // The frame this turn's aiming began; empty until the bot first aims in the turn.
  std::optional<int> aimingSince;
  PlannedShot plan;
  platform::Vec3 placeSpot{0.0f};

  bool matchSeen = false;
  bool reported = false;
  std::int32_t shots = 0;
  MatchTally tally;
  // From the first shot until the next one leaves: the break's figures.
  bool breakOpen = false;
  std::vector<platform::Ref<CushionWatch>> cushionWatches;
  std::vector<bool> reachedCushion;
  std::int32_t breakPotted = 0;
  bool breakBlack = false;
  bool breakScratch = false;
  bool humanWasLaunched = false;
  bool computerWasLaunched = false;
  std::uint64_t startFrame = 0;
  double startTime = 0.0;
};

}  // namespace offline

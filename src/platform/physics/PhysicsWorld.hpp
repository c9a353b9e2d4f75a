#pragma once
// One device's physics: the billiards solver behind the ordinary rigid-body vocabulary. Each frame
// App::Step calls Step(dt), which adds the frame time to the solver's clock and runs the fixed
// steps now due (BilliardsSolver::kStep), so a shot plays out the same at any frame rate. Around
// every fixed step the world takes what callers wrote (teleports, velocities, kinematic flags,
// enabled colliders, sizes), lets the solver move the balls, writes positions, rotations and
// velocities back, and delivers, in a fixed order, contact begin/end notices (solid pairs,
// kinematic ones included: touching is a state) and trigger enter/stay/exit notices to the
// components of both objects. 2D areas are tested once per frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace platform {

class BilliardsSolver;
class Collider;
class Collider2D;
class Log;
class Rigidbody;
class ShotRecording;
class SphereCollider;
class TableCollider;
struct WorldSphere;

struct PhysicsDebugInfo {
  int contacts = 0;              // solid pairs touching after the last step
  int triggerOverlaps = 0;       // volume-collider pairs overlapping after the last step
  int subStepsLastFrame = 0;     // fixed steps run by the last Step (0 when none fell due)
  int solverStepsLastFrame = 0;  // solver plans (stretches searched for events) of the last Step
  int impactsLastFrame = 0;      // ball-ball and ball-cushion impacts of the last Step
  std::uint64_t subStepsTotal = 0;
  std::uint64_t impactsTotal = 0;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Log& log);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  void Step(double dt);

  // The nearest collider along the ray (direction need not be unit), volumes only if asked.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = 1.0e6f,
                                    bool includeTriggers = true) const;

  const PhysicsDebugInfo& DebugInfo() const { return debug; }

  // The shot that starts with the next fixed step (a strike was just written) is recorded, until
  // every ball rests, to be played again (ShotRecording); the one before is forgotten.
  void RecordNextShot() { recordNext = true; }
  // The last shot recorded; null before the first.
  const ShotRecording* LastShot() const { return lastShot.get(); }
  // Shots recorded so far: a new count is a new LastShot.
  std::uint64_t ShotsRecorded() const { return shotsRecorded; }

  // Called by the components themselves when they wake.
  void Register(Collider& collider);
  void Register(Rigidbody& body);
  void Register(Collider2D& area);

 private:
  struct BallSlot;
  struct PairKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    // NOLINTNEXTLINE(modernize-use-nullptr): the check reads the defaulted comparison's zero as a pointer.
    auto operator<=>(const PairKey&) const = default;
  };
  struct Touch;

  void Prune();
  BallSlot* SlotFor(Rigidbody& body, SphereCollider& sphere);
  void SyncIn();
  void SyncBall(BallSlot& slot, Rigidbody& body, SphereCollider& sphere);
  void HoldKinematic(int index, Vec3 at);
  void SyncOut();
  void RecordFalls();
  void RunFixedStep();
  void StartRecording();
  void AddTouch(std::vector<Touch>& into, Collider& a, Collider& b, const Touch* data);
  void CollectBallTouches(std::vector<Touch>& into);
  struct Shape;
  void GatherShapes();
  void CollectOtherTouches(std::vector<Touch>& into);
  bool Touches(const Shape& shape, const Shape& sphere) const;
  void UpdateContacts();
  void SendCollision(const Touch& touch, bool begins);
  void UpdateTriggers();
  void UpdateAreas();

  Log& log;
  std::unique_ptr<BilliardsSolver> solver;
  std::vector<Ref<Collider>> colliders;
  std::vector<Ref<Rigidbody>> bodies;
  std::vector<Ref<Collider2D>> areas;
  std::vector<BallSlot> slots;
  Ref<TableCollider> table;
  std::vector<Shape> shapes;
  std::vector<Touch> touching;
  std::vector<Touch> overlapping;
  std::vector<PairKey> areaOverlaps;
  std::uint64_t nextSerial = 1;
  std::uint64_t falls = 0;
  PhysicsDebugInfo debug;
  bool recordNext = false;
  std::unique_ptr<ShotRecording> lastShot;
  std::uint64_t shotsRecorded = 0;
};

}  // namespace platform

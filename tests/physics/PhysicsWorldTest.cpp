// The rigid-body vocabulary on a real device: bodies, contacts, volumes, ray casts, 2D areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/App.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/TableCollider.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "support/TestDevice.hpp"

namespace physics_test {
namespace {

using platform::Vec3;
using testing_support::kFrame;
using testing_support::RunFor;

// Writes down every physics notice its object hears.
class Recorder : public platform::Component {
 public:
  // Begin and end notices in the order they arrive, each a prefix plus the other object's name.
  // Tests compare the whole vector, so a repeated, missing or swapped notice fails as surely as a
  // wrong name.
  std::vector<std::string> heard;
  // Copies kept at each contact's beginning, so impulse and normal can still be checked once the
  // callback has returned.
  std::vector<platform::Collision> contacts;

  void OnCollisionEnter(const platform::Collision& c) override {
    heard.push_back("contact+ " + NameOf(c));
    contacts.push_back(c);
  }
  void OnCollisionExit(const platform::Collision& c) override { heard.push_back("contact- " + NameOf(c)); }
  void OnTriggerEnter(platform::Collider& other) override { heard.push_back("enter " + other.GetObject().Name()); }
  // A stay repeats for as long as the overlap lasts, so it is counted per object and kept out of
  // `heard`, where it would break the exact comparisons.
  void OnTriggerStay(platform::Collider& other) override { ++stays[other.GetObject().Name()]; }
  void OnTriggerExit(platform::Collider& other) override { heard.push_back("exit " + other.GetObject().Name()); }
  void OnTriggerEnter2D(platform::Collider2D& other) override { heard.push_back("area " + other.GetObject().Name()); }

  int Count(const std::string& line) const { return static_cast<int>(std::count(heard.begin(), heard.end(), line)); }
  std::map<std::string, int> stays;

 private:
  // A notice may carry no object, so the name is read only after a null check.
  static std::string NameOf(const platform::Collision& c) { return c.gameObject ? c.gameObject->Name() : "(gone)"; }
};

// A quiet app with helpers that build its objects. `app` must stay declared before `scene`:
// members are initialised in declaration order, and the reference is taken from the app.
struct Device {
  platform::App app{testing_support::QuietConfig()};
  platform::Scene& scene = app.GetScene();

  platform::GameObject& Ball(const std::string& name, Vec3 at, bool kinematic = false) {
    platform::GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(Vec3(platform::TableGeometry::kBallScale));
    o.AddComponent<platform::SphereCollider>();
    o.AddComponent<platform::Rigidbody>().SetKinematic(kinematic);
    o.AddComponent<Recorder>();
    return o;
  }
  // A trigger box with no Rigidbody. `size` is the full edge length: 0.5 reaches 0.25 to each side
  // of `at`.
  platform::GameObject& Volume(const std::string& name, Vec3 at, Vec3 size) {
    platform::GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& box = o.AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    o.AddComponent<Recorder>();
    return o;
  }
  // The table gets no Recorder, so its notices are checked from the ball's side and Heard() must
  // not be called on it.
  platform::GameObject& Table() {
    platform::GameObject& o = scene.CreateObject("Table");
    o.AddComponent<platform::TableCollider>();
    return o;
  }
};

// Dereferences the component unchecked: the object must come from Ball() or Volume(), or have had
// a Recorder added by hand.
Recorder& Heard(platform::GameObject& o) { return *o.GetComponent<Recorder>(); }
platform::Rigidbody& Body(platform::GameObject& o) { return *o.GetComponent<platform::Rigidbody>(); }

// Centre height of a ball lying on the cloth at y = 0, which equals its radius; two balls touch
// when their centres are 0.3 apart.
constexpr float kY = 0.15f;

TEST(PhysicsWorld, ContactBeginsAndEndsForBothBalls) {
  Device d;
  auto& cue = d.Ball("Cue", {-1.0f, kY, 0.0f});
  auto& target = d.Ball("Target", {0.0f, kY, 0.0f});
  // The centres start 1.0 apart and meet at 0.3, so the cue ball has 0.7 to cover; at about 5
  // units a second that leaves most of the second for the balls to separate.
  Body(cue).SetVelocity({5.0f, 0.0f, 0.0f});
  RunFor(d.app, 1.0);
  EXPECT_EQ(Heard(cue).heard, (std::vector<std::string>{"contact+ Target", "contact- Target"}));
  EXPECT_EQ(Heard(target).heard, (std::vector<std::string>{"contact+ Cue", "contact- Cue"}));
  // at() throws if no contact was recorded, where plain indexing would read past the end.
  const platform::Collision& hit = Heard(target).contacts.at(0);
  EXPECT_GT(hit.impulse, 0.0f);
  EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);  // from the cue ball towards the target
  EXPECT_GT(Body(target).Velocity().x, 0.0f);
}

TEST(PhysicsWorld, BallTouchingACushionReportsTheTable) {
  Device d;
  d.Table();
  auto& ball = d.Ball("Ball", {2.0f, kY, 2.0f});
  Body(ball).SetVelocity({0.0f, 0.0f, 8.0f});
  RunFor(d.app, 0.5);
  EXPECT_EQ(Heard(ball).Count("contact+ Table"), 1);
  EXPECT_EQ(Heard(ball).Count("contact- Table"), 1);
  EXPECT_LT(Body(ball).Velocity().z, 0.0f);
}

TEST(PhysicsWorld, KinematicBallsMovedByPositionStillTouch) {
  Device d;
  auto& a = d.Ball("A", {0.0f, kY, 0.0f}, true);
  auto& b = d.Ball("B", {1.0f, kY, 0.0f}, true);
  d.app.Step(kFrame);
  EXPECT_TRUE(Heard(a).heard.empty());
  // Two radii exactly, so the balls just touch without overlapping. Neither has any velocity: the
  // contact has to be found from the positions alone.
  b.GetTransform().SetPosition({0.3f, kY, 0.0f});
  d.app.Step(kFrame);
  EXPECT_EQ(Heard(a).heard, std::vector<std::string>{"contact+ B"});
  EXPECT_EQ(Heard(b).heard, std::vector<std::string>{"contact+ A"});
  d.app.Step(kFrame);
  EXPECT_EQ(Heard(a).heard.size(), 1u);  // touching is a state: no repeat
  b.GetTransform().SetPosition({0.6f, kY, 0.0f});
  d.app.Step(kFrame);
  EXPECT_EQ(Heard(b).heard.back(), "contact- A");
  EXPECT_EQ(b.GetTransform().Position().x, 0.6f);  // not moved by the solver
}

TEST(PhysicsWorld, VolumeHearsEnterStayAndExitWithTheBall) {
  Device d;
  auto& ball = d.Ball("Ball", {-2.0f, kY, 0.0f});
  auto& mouth = d.Volume("Mouth", {0.0f, kY, 0.0f}, {0.5f, 0.5f, 0.5f});
  Body(ball).SetVelocity({4.0f, 0.0f, 0.0f});
  RunFor(d.app, 1.5);
  // On this line the overlap lasts while the ball's centre is within 0.25 + 0.15 = 0.4 of the
  // box's centre, so the ball enters near x = -0.4 and leaves near x = 0.4.
  EXPECT_EQ(Heard(mouth).heard, (std::vector<std::string>{"enter Ball", "exit Ball"}));
  EXPECT_EQ(Heard(ball).heard, (std::vector<std::string>{"enter Mouth", "exit Mouth"}));
  EXPECT_GT(Heard(mouth).stays["Ball"], 2);
  // Both sides of an overlap must be told equally often.
  EXPECT_EQ(Heard(mouth).stays["Ball"], Heard(ball).stays["Mouth"]);
}

TEST(PhysicsWorld, TurnedThinBoxMeetsOnlyTheBallsOnItsLine) {
  // The guide line's box from (0, h, 0) to (3, h, 4): 5 long, 0.02 high, yawed -53.13 degrees.
  Device d;
  auto& line = d.Volume("Line Collider", {1.5f, kY, 2.0f}, {5.0f, 0.02f, 0.04f});
  // This yaw turns the box's long axis to (0.6, 0.8) in x and z. With the sign reversed the box
  // would run from (0, 4) to (3, 0) and pass 1.44 from the "On" ball, so the test also pins the
  // direction of rotation.
  line.GetTransform().SetEulerAngles({0.0f, -53.13f, 0.0f});
  auto& onLine = d.Ball("On", {2.4f, kY, 3.2f}, true);
  auto& mirrored = d.Ball("Mirrored", {2.4f, kY, -3.2f}, true);
  // On the same line but 6 from its start, 1 beyond the box's end: the length must count, not just
  // the direction.
  auto& past = d.Ball("Past", {3.6f, kY, 4.8f}, true);
  d.app.Step(kFrame);
  EXPECT_EQ(Heard(line).heard, std::vector<std::string>{"enter On"});
  EXPECT_EQ(Heard(onLine).heard, std::vector<std::string>{"enter Line Collider"});
  EXPECT_TRUE(Heard(mirrored).heard.empty());
  EXPECT_TRUE(Heard(past).heard.empty());
}

TEST(PhysicsWorld, DisabledVolumeAndColliderTakeNoPart) {
  Device d;
  d.Ball("Ball", {0.0f, kY, 0.0f});
  auto& volume = d.Volume("Grab", {0.0f, kY, 0.0f}, {1.0f, 1.0f, 1.0f});
  d.app.Step(kFrame);
  EXPECT_EQ(Heard(volume).heard, std::vector<std::string>{"enter Ball"});
  // Switching the collider off in the middle of an overlap has to end it with an exit notice,
  // though nothing has moved.
  volume.GetComponent<platform::BoxCollider>()->SetEnabled(false);
  d.app.Step(kFrame);
  EXPECT_EQ(Heard(volume).heard.back(), "exit Ball");
  // A ball whose collider is off passes through another.
  auto& ghost = d.Ball("Ghost", {-1.0f, kY, 0.0f});
  ghost.GetComponent<platform::SphereCollider>()->SetEnabled(false);
  Body(ghost).SetVelocity({3.0f, 0.0f, 0.0f});
  RunFor(d.app, 1.0);
  EXPECT_EQ(Heard(ghost).Count("contact+ Ball"), 0);
  // More than two radii past the other ball's centre, so the ghost has come out on the far side
  // and did not merely stop short.
  EXPECT_GT(ghost.GetTransform().Position().x, 0.3f);
}

TEST(PhysicsWorld, NonFiniteWritesAreRefusedWithALogLine) {
  Device d;
  auto& ball = d.Ball("Ball", {0.0f, kY, 0.0f});
  d.app.Step(kFrame);
  Body(ball).SetVelocity({std::nanf(""), 0.0f, 0.0f});
  // The velocity is refused as it is set, before any step, and the old value stays.
  EXPECT_EQ(Body(ball).Velocity(), Vec3(0.0f));
  EXPECT_TRUE(d.app.GetLog().Contains("refused a non-finite velocity"));
  // This goes to the transform and not to the body, so a step is run before looking for the
  // refusal and the restored position.
  ball.GetTransform().SetPosition({INFINITY, kY, 0.0f});
  d.app.Step(kFrame);
  EXPECT_TRUE(d.app.GetLog().Contains("refused a non-finite position"));
  EXPECT_EQ(ball.GetTransform().Position(), Vec3(0.0f, kY, 0.0f));
  // After both refusals the ball must still move normally, with nothing non-finite left in its
  // state.
  Body(ball).SetVelocity({1.0f, 0.0f, 0.0f});
  RunFor(d.app, 0.5);
  EXPECT_TRUE(platform::IsFinite(ball.GetTransform().Position()));
  EXPECT_GT(ball.GetTransform().Position().x, 0.1f);
}

TEST(PhysicsWorld, TeleportIsTakenAndADroppedBallSettles) {
  Device d;
  d.Table();
  auto& ball = d.Ball("Ball", {0.0f, kY, 0.0f});
  Body(ball).SetVelocity({2.0f, 0.0f, 0.0f});
  RunFor(d.app, 0.2);
  // Put back half a unit above a spot with no speed, as a pocketed cue ball is.
  ball.GetTransform().SetPosition({-3.0f, kY + 0.5f, 1.0f});
  Body(ball).SetVelocity(Vec3(0.0f));
  d.app.Step(kFrame);
  // Downward speed after one frame shows that the ball was left in the air to fall, not snapped to
  // the cloth.
  EXPECT_LT(Body(ball).Velocity().y, 0.0f);
  RunFor(d.app, 2.0);
  // Compared exactly: the ball must settle at the cloth height on the very spot it was dropped
  // over, with no bounce or drift left.
  EXPECT_EQ(ball.GetTransform().Position(), Vec3(-3.0f, kY, 1.0f));
  EXPECT_EQ(Body(ball).Velocity(), Vec3(0.0f));
}

TEST(PhysicsWorld, RollingBallTurnsWithItsTravel) {
  Device d;
  auto& ball = d.Ball("Ball", {0.0f, kY, 0.0f});
  const float speed = 2.0f;
  Body(ball).SetVelocity({speed, 0.0f, 0.0f});
  // Speed over radius, about 13.3 radians a second, negative about z: the spin cancels the travel
  // at the point touching the cloth, so the ball rolls from the start without sliding.
  Body(ball).SetAngularVelocity({0.0f, 0.0f, -speed / 0.15f});
  const Vec3 marker = ball.GetTransform().Rotation() * Vec3(0.0f, 1.0f, 0.0f);
  // About 0.1 of travel, or 0.67 radians of turn. The run must stay short, because the acos below
  // cannot tell turns beyond half a circle.
  d.app.Step(0.05);
  // Rolling along +x, the top of the ball moves towards +x.
  const Vec3 turned = ball.GetTransform().Rotation() * Vec3(0.0f, 1.0f, 0.0f);
  EXPECT_GT(turned.x, marker.x + 0.3f);
  const float travelled = ball.GetTransform().Position().x;
  // Rolling without slipping turns the ball by distance over radius.
  EXPECT_NEAR(std::acos(glm::dot(marker, turned)), travelled / 0.15f, 0.01f);
}

TEST(PhysicsWorld, RaycastFindsVolumesOnlyWhenAsked) {
  Device d;
  d.Table();
  d.Volume("Grab", {1.0f, kY, 1.0f}, {0.5f, 0.5f, 0.5f});
  d.Ball("Ball", {-1.0f, kY, 0.0f});
  platform::PhysicsWorld& world = d.app.Physics();
  d.app.Step(kFrame);
  const auto onVolume = world.Raycast({1.0f, 10.0f, 1.0f}, {0.0f, -1.0f, 0.0f});
  ASSERT_TRUE(onVolume);
  EXPECT_EQ(onVolume->object->Name(), "Grab");
  EXPECT_NEAR(onVolume->distance, 10.0f - (kY + 0.25f), 1e-4f);
  // The final false leaves trigger volumes out, so the same ray goes on to the cloth.
  const auto throughVolume = world.Raycast({1.0f, 10.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, false);
  ASSERT_TRUE(throughVolume);
  EXPECT_EQ(throughVolume->object->Name(), "Table");
  EXPECT_NEAR(throughVolume->point.y, 0.0f, 1e-5f);
  // The direction has length 2 on purpose: the hit point must not depend on its length.
  const auto onBall = world.Raycast({-1.0f, 10.0f, 0.0f}, {0.0f, -2.0f, 0.0f});
  ASSERT_TRUE(onBall);
  EXPECT_EQ(onBall->object->Name(), "Ball");
  EXPECT_NEAR(onBall->point.y, 0.3f, 1e-4f);
  // The ball's top is 9.7 below the start, out of reach of a ray limited to 5.
  EXPECT_FALSE(world.Raycast({-1.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 5.0f));
  // Far off to the side there is nothing below: the table's surface has an edge.
  EXPECT_FALSE(world.Raycast({20.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}));
}

TEST(PhysicsWorld, AreasHearOnlyTheBeginningOfAnOverlap) {
  Device d;
  platform::GameObject& pointer = d.scene.CreateObject("Pointer");
  // Spans x from -5 to 5 and, once placed at y = 100, y from 80 to 120.
  pointer.AddComponent<platform::BoxCollider2D>().SetSize({10.0f, 40.0f});
  pointer.AddComponent<Recorder>();
  pointer.GetTransform().SetPosition({0.0f, 100.0f, 0.0f});
  platform::GameObject& wheel = d.scene.CreateObject("Wheel");
  platform::GameObject& peg = d.scene.CreateObject("Peg", &wheel);
  peg.AddComponent<platform::CircleCollider2D>().SetRadius(5.0f);
  peg.AddComponent<Recorder>();
  // Relative to the wheel, so turning the parent carries the peg round a circle of radius 100
  // without touching its own transform.
  peg.GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
  d.app.Step(kFrame);
  EXPECT_TRUE(Heard(peg).heard.empty());
  // Turning the wheel a quarter round brings the peg under the pointer.
  wheel.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  d.app.Step(kFrame);
  // A second step with the overlap unchanged, to show that the beginning is not announced again.
  d.app.Step(kFrame);
  EXPECT_EQ(Heard(peg).heard, std::vector<std::string>{"area Pointer"});
  EXPECT_EQ(Heard(pointer).heard, std::vector<std::string>{"area Peg"});
  // Takes the peg to (-100, 0), clear of the pointer, so that its return counts as a new overlap
  // and a second notice.
  wheel.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
  d.app.Step(kFrame);
  wheel.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  d.app.Step(kFrame);
  EXPECT_EQ(Heard(peg).Count("area Pointer"), 2);
}

}  // namespace
}  // namespace physics_test

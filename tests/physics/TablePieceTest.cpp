// The table piece on a real device: what it builds, a pocketed ball reaching the volumes, and
// a break through the whole component path that comes to rest the same way every run.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "platform/App.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "scenes/TablePiece.hpp"
#include "support/TestDevice.hpp"

namespace physics_test {
namespace {

using platform::GameObject;
using platform::Vec3;
using scenes::TableParts;
using scenes::TablePiece;
using G = platform::TableGeometry;

// Keeps the name of each object that enters a trigger on the object it is added to, in order of
// entry. Repeats are kept, so comparing the list with a single name also proves the ball went in
// just once.
class EntryLog : public platform::Component {
 public:
  std::vector<std::string> entered;
  void OnTriggerEnter(platform::Collider& other) override { entered.push_back(other.GetObject().Name()); }
};

// A fresh device with a table built in its scene. The app must stay declared before the parts:
// members are initialised in that order and the parts are built from the app's scene, and on
// destruction the parts go first.
struct Table {
  platform::App app{testing_support::QuietConfig()};
  TableParts parts = TablePiece::Build(app.GetScene());

  platform::Rigidbody& Body(GameObject& o) { return *o.GetComponent<platform::Rigidbody>(); }
  // Compares velocities with exact zero, so a ball that still creeps counts as moving. An entry
  // whose object is gone is passed over rather than read.
  bool AllStill() {
    for (const scenes::TableBall& ball : parts.balls) {
      if (ball.object && Body(*ball.object).Velocity() != Vec3(0.0f)) return false;
    }
    return true;
  }
};

TEST(TablePiece, RacksFifteenDistinctBallsAndTheCueBall) {
  Table t;
  ASSERT_EQ(t.parts.balls.size(), 16u);
  // A set drops duplicates, so a size of 16 at the end means that no two balls share a colour and
  // kind; the names are checked in the same way.
  std::set<std::pair<int, int>> identities;
  std::set<std::string> names;
  for (const scenes::TableBall& ball : t.parts.balls) {
    identities.insert({static_cast<int>(ball.color), static_cast<int>(ball.kind)});
    names.insert(ball.object->Name());
    EXPECT_EQ(ball.object->Name(), ball.name);
    EXPECT_NE(ball.object->GetComponent<platform::SphereCollider>(), nullptr);
    EXPECT_NEAR(ball.object->GetComponent<platform::SphereCollider>()->WorldShape().radius, G::kBallRadius, 1e-6);
  }
  EXPECT_EQ(identities.size(), 16u);
  EXPECT_EQ(names.size(), 16u);
  EXPECT_EQ(t.app.GetScene().FindWithTag("White Ball"), t.parts.cueBall.Get());
  EXPECT_EQ(t.parts.cueBall->Name(), "White Ball");
  EXPECT_EQ(t.parts.blackBall->Name(), "Black Ball");
  // The eight in the middle of the third row; a solid and a stripe in the back corners.
  const Vec3 eight = t.parts.blackBall->GetTransform().Position();
  EXPECT_NEAR(eight.z, 0.0f, 1e-6f);
  // Ball centres in the rack form equilateral triangles with a side of one diameter plus the gap,
  // so rows lie 0.8660254 (half the root of three) of that side apart. The third row is two such
  // steps from the foot spot.
  EXPECT_NEAR(eight.x, G::kFootSpotX + 2.0 * (G::kBallDiameter + G::kRackGap) * 0.8660254, 1e-5);
  // Four rows hold 1 + 2 + 3 + 4 = 10 balls, indices 0 to 9, so the fifth row runs from 10 to 14
  // and these two are its ends.
  EXPECT_NE(t.parts.balls[10].kind, t.parts.balls[14].kind);
  EXPECT_NEAR(t.parts.cueBall->GetTransform().Position().x, G::kHeadSpotX, 1e-5);
  // Tiny gaps: no two balls touch, neighbours are a hair apart.
  for (std::size_t i = 0; i < 15; ++i) {
    // Starting past i measures each pair once and never a ball against itself.
    for (std::size_t j = i + 1; j < 15; ++j) {
      const float d = glm::distance(t.parts.balls[i].object->GetTransform().Position(),
                                    t.parts.balls[j].object->GetTransform().Position());
      EXPECT_GT(d, G::kBallDiameter) << i << " " << j;
    }
  }
  const float neighbours = glm::distance(t.parts.balls[0].object->GetTransform().Position(),
                                         t.parts.balls[1].object->GetTransform().Position());
  // The loop above gives the lower bound and this the upper one: the gap between the first two
  // balls is more than 0 and less than 0.001.
  EXPECT_LT(neighbours, G::kBallDiameter + 0.001);
}

TEST(TablePiece, PocketedBallPassesItsMouthIntoTheCatcher) {
  Table t;
  auto& catcher = t.parts.catcher->AddComponent<EntryLog>();
  std::vector<EntryLog*> mouths;
  for (const scenes::TablePocket& pocket : t.parts.pockets) mouths.push_back(&pocket.mouth->AddComponent<EntryLog>());
  // Drive the cue ball straight into pocket 3 (-x-z corner).
  const platform::PocketPlace& target = G::kPockets[2];
  GameObject& cue = *t.parts.cueBall;
  const Vec3 to =
      Vec3(static_cast<float>(target.x), 0.15f, static_cast<float>(target.z)) - cue.GetTransform().Position();
  t.Body(cue).SetVelocity(glm::normalize(to) * 8.0f);
  testing_support::RunFor(t.app, 2.0);
  for (std::size_t i = 0; i < mouths.size(); ++i) {
    // The whole list is compared for every mouth, so a ball that strays into another pocket fails
    // here, and so does one that enters the right mouth twice.
    EXPECT_EQ(mouths[i]->entered, i == 2 ? std::vector<std::string>{"White Ball"} : std::vector<std::string>{}) << i;
  }
  EXPECT_EQ(catcher.entered, std::vector<std::string>{"White Ball"});
  // The centre height plus half the height is the catcher's top, so the ball must have come to lie
  // below it.
  EXPECT_LT(cue.GetTransform().Position().y, G::kCatcherCentreY + G::kCatcherHeight / 2);
  EXPECT_TRUE(t.AllStill());
}

// Components push and stop balls every frame (the pocket's push, the still test); a ball already
// dropping through a hole must still reach the catcher and rest there.
class KeepsPushing : public platform::Component {
 public:
  // The velocity written is level and replaces the fall along with the rest, for as long as the
  // ball stays in the trigger. It points towards +x+z, away from the -x-z corner and back over the
  // table.
  void OnTriggerStay(platform::Collider& other) override {
    if (auto* body = other.GetObject().GetComponent<platform::Rigidbody>()) body->SetVelocity(Vec3(0.5f, 0.0f, 0.5f));
  }
};

TEST(TablePiece, VelocityWrittenToAFallingBallDoesNotLiftItOut) {
  Table t;
  auto& catcher = t.parts.catcher->AddComponent<EntryLog>();
  t.parts.pockets[2].mouth->AddComponent<KeepsPushing>();
  const platform::PocketPlace& target = G::kPockets[2];
  GameObject& cue = *t.parts.cueBall;
  const Vec3 to =
      Vec3(static_cast<float>(target.x), 0.15f, static_cast<float>(target.z)) - cue.GetTransform().Position();
  t.Body(cue).SetVelocity(glm::normalize(to) * 8.0f);
  testing_support::RunFor(t.app, 3.0);
  EXPECT_EQ(catcher.entered, std::vector<std::string>{"White Ball"});
  EXPECT_LT(cue.GetTransform().Position().y, 0.0f);
  // Ten more frames of zero velocity written to a ball that is already down: the writes must
  // neither raise it above the cloth nor set anything moving.
  for (int i = 0; i < 10; ++i) {
    t.Body(cue).SetVelocity(Vec3(0.0f));
    t.app.Step(testing_support::kFrame);
  }
  EXPECT_LT(cue.GetTransform().Position().y, 0.0f);
  EXPECT_TRUE(t.AllStill());
}

// Plays one break on a table of its own and folds the raw bits of every final coordinate into a
// number, so two runs that differ only in the last bit of a float still give different results.
std::uint64_t BreakHash() {
  Table t;
  GameObject& cue = *t.parts.cueBall;
  const Vec3 to = t.parts.balls[0].object->GetTransform().Position() - cue.GetTransform().Position();
  t.Body(cue).SetVelocity(glm::normalize(to + Vec3(0.0f, 0.0f, 0.01f)) * 30.0f);
  double seconds = 0.0;
  // This first tenth of a second is not added to `seconds`. A break that never settles leaves the
  // loop at 12 and then fails the limit of 10, instead of hanging the test.
  testing_support::RunFor(t.app, 0.1);
  while (!t.AllStill() && seconds < 12.0) {
    t.app.Step(testing_support::kFrame);
    seconds += testing_support::kFrame;
  }
  EXPECT_LT(seconds, 10.0);
  EXPECT_GT(t.app.Physics().DebugInfo().impactsTotal, 20u);
  std::uint64_t h = 1469598103934665603ull;
  for (const scenes::TableBall& ball : t.parts.balls) {
    if (!ball.object) continue;
    const Vec3 p = ball.object->GetTransform().Position();
    for (float v : {p.x, p.y, p.z}) h = (h ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull;
  }
  return h;
}

TEST(TablePiece, BreakComesToRestIdenticallyOnTwoDevices) { EXPECT_EQ(BreakHash(), BreakHash()); }

}  // namespace
}  // namespace physics_test

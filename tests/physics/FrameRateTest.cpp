// A shot's result is a function of the shot alone: the same shot played at 60, 144 and 240 frames
// a second, through the whole device path (notices between fixed steps included), ends with every
// ball in exactly the same place.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>

#include "physics/ShotRig.hpp"
#include "platform/App.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "scenes/TablePiece.hpp"
#include "support/TestDevice.hpp"

namespace physics_test {
namespace {

using platform::GameObject;
using platform::Vec3;
using G = platform::TableGeometry;

struct Ending {
  std::uint64_t hash = 1469598103934665603ull;
  bool still = true;
  int pocketed = 0;
};

// The object ball that lies in a pocket's catcher counts as pocketed.
Ending Finish(const scenes::TableParts& parts) {
  Ending end;
  for (const scenes::TableBall& ball : parts.balls) {
    const Vec3 p = ball.object->GetTransform().Position();
    const Vec3 v = ball.object->GetComponent<platform::Rigidbody>()->Velocity();
    for (float f : {p.x, p.y, p.z}) end.hash = (end.hash ^ std::bit_cast<std::uint32_t>(f)) * 1099511628211ull;
    end.still = end.still && v == Vec3(0.0f);
    end.pocketed += p.y < 0.0f ? 1 : 0;
  }
  return end;
}

using ShotSetup = std::function<void(scenes::TableParts&)>;

Ending Play(const ShotSetup& setup, double frameRate) {
  platform::App app(testing_support::QuietConfig());
  scenes::TableParts parts = scenes::TablePiece::Build(app.GetScene());
  // A few frames first, so the shot is struck part-way through a fixed step.
  for (int i = 0; i < 3; ++i) app.Step(1.0 / frameRate);
  setup(parts);
  for (int frame = 0; frame < 12.0 * frameRate; ++frame) {
    app.Step(1.0 / frameRate);
    if (frame > 2 && Finish(parts).still) break;
  }
  return Finish(parts);
}

platform::Rigidbody& Body(const platform::Ref<GameObject>& object) {
  return *object->GetComponent<platform::Rigidbody>();
}

Vec3 Towards(const platform::Ref<GameObject>& from, Vec3 to) {
  return glm::normalize(to - from->GetTransform().Position());
}

void Break(scenes::TableParts& parts) {
  const Vec3 apex = parts.balls[0].object->GetTransform().Position() + Vec3(0.0f, 0.0f, 0.01f);
  Body(parts.cueBall).SetVelocity(Towards(parts.cueBall, apex) * 30.0f);
}

// Hard side spin with draw, into the rack a quarter-ball off, then round the cushions.
void SpinShot(scenes::TableParts& parts) {
  const Vec3 apex = parts.balls[0].object->GetTransform().Position() + Vec3(0.0f, 0.0f, 0.2f);
  const Vec3 direction = Towards(parts.cueBall, apex);
  Body(parts.cueBall).SetVelocity(direction * 12.0f);
  Body(parts.cueBall)
      .SetAngularVelocity(Vec3(0.0f, 60.0f, 0.0f) - glm::cross(Vec3(0.0f, 1.0f, 0.0f), direction) * 50.0f);
}

// An object ball set up straight in front of the top-left corner pocket, the cue ball behind it.
void PotShot(scenes::TableParts& parts) {
  const platform::PocketPlace& pocket = G::kPockets[3];
  const Vec3 hole(static_cast<float>(pocket.x), static_cast<float>(G::kBallRadius), static_cast<float>(pocket.z));
  const Vec3 diagonal = glm::normalize(Vec3(-1.0f, 0.0f, 1.0f));
  GameObject& object = *parts.balls[0].object;
  object.GetTransform().SetPosition(hole - diagonal * 1.5f);
  parts.cueBall->GetTransform().SetPosition(hole - diagonal * 3.0f);
  Body(parts.cueBall).SetVelocity(diagonal * 6.0f);
}

TEST(FrameRate, ShotsEndBitIdenticallyAt60To240Hz) {
  struct Case {
    const char* name;
    ShotSetup setup;
    int pocketedAtLeast;
  };
  const Case cases[] = {{"break", Break, 0}, {"spin", SpinShot, 0}, {"pot", PotShot, 1}};
  for (const Case& c : cases) {
    const Ending at60 = Play(c.setup, 60.0);
    EXPECT_TRUE(at60.still) << c.name;
    EXPECT_GE(at60.pocketed, c.pocketedAtLeast) << c.name;
    for (const double rate : {120.0, 144.0, 240.0}) {
      const Ending other = Play(c.setup, rate);
      EXPECT_EQ(other.hash, at60.hash) << c.name << " at " << rate << " Hz";
      EXPECT_EQ(other.pocketed, at60.pocketed) << c.name << " at " << rate << " Hz";
    }
  }
}

TEST(FrameRate, SolverClockRunsWholeStepsAndKeepsTheRest) {
  BilliardsSolver solver;
  EXPECT_EQ(solver.Accumulate(1.0 / 144.0), 1);
  EXPECT_NEAR(solver.Pending(), 1.0 / 144.0 - BilliardsSolver::kStep, 1e-15);
  EXPECT_EQ(solver.Accumulate(1.0 / 144.0), 2);
  EXPECT_EQ(solver.Accumulate(1.0 / 144.0), 2);
  // Three 144 Hz frames are exactly five steps: nothing is left over to drift.
  EXPECT_LT(solver.Pending(), 1e-12);
  EXPECT_EQ(solver.Accumulate(0.0), 0);
  EXPECT_EQ(solver.Accumulate(-1.0), 0);
  EXPECT_EQ(solver.Accumulate(1.0), 240);
}

}  // namespace
}  // namespace physics_test

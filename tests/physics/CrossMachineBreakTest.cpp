// The break must end on exactly the same bits on every processor the game ships on (x86-64 and
// ARM64), or the two devices of an online match would disagree. The cross build's script records
// the fingerprint on this machine and checks it on the other through these variables; without
// them the test has nothing to compare with and is skipped.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "physics/ShotRig.hpp"
#include "platform/physics/solver/CueStrike.hpp"

namespace physics_test {
namespace {

// Every ball's rest position and the impact counts of a full break, struck at the top speed a
// little below centre and to one side (so the strike's spin and squirt are in it), as exact bits.
std::string RestFingerprint() {
  BilliardsSolver solver = Break(platform::Shot::kMaxSpeed, 0.013);
  const platform::StrikeResult struck = platform::CueStrike(kR).Strike(
      {.heading = 0.0021, .speed = platform::Shot::kMaxSpeed, .tipX = 0.1, .tipY = -0.2});
  solver.Edit(0).velocity = struck.velocity;
  solver.Edit(0).angularVelocity = struck.angularVelocity;
  solver.Reclassify(0);
  for (int step = 0; step < 240 * 20 && !solver.AtRest(); ++step) solver.Advance(1.0 / 240.0);
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](std::uint64_t bits) {
    h ^= bits;
    h *= 1099511628211ull;
  };
  for (int i = 0; i < solver.BallCount(); ++i) {
    for (int k = 0; k < 3; ++k) mix(std::bit_cast<std::uint64_t>(solver.Ball(i).position[k]));
  }
  mix(solver.Stats().ballImpacts);
  mix(solver.Stats().cushionImpacts);
  return std::to_string(h);
}

TEST(CrossMachineBreak, EndsOnTheBitsRecordedOnTheOtherProcessor) {
  const char* record = std::getenv("BREAKSHOT_BREAK_RECORD");
  const char* expect = std::getenv("BREAKSHOT_BREAK_EXPECT");
  if (!record && !expect) GTEST_SKIP() << "no fingerprint to record or compare";
  const std::string fingerprint = RestFingerprint();
  if (record) std::ofstream(record) << fingerprint;
  if (expect) {
    std::string recorded;
    std::ifstream(expect) >> recorded;
    ASSERT_FALSE(recorded.empty()) << "no fingerprint in " << expect;
    EXPECT_EQ(fingerprint, recorded);
  }
}

}  // namespace
}  // namespace physics_test

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "OfflineTable.hpp"
#include "match/ShotReplay.hpp"
#include "offline/BallAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/TableGeometry.hpp"

namespace {

using platform::Vec3;
using testing_support::OfflineTable;

struct Fall {
  std::uint64_t body = 0;
  int pocket = 0;
  bool operator==(const Fall&) const = default;
};

// Every ball on the cloth, by its body, as the frame shows it.
std::map<std::uint64_t, Vec3> Balls(platform::Scene& scene) {
  std::map<std::uint64_t, Vec3> at;
  for (platform::Rigidbody* body : scene.FindObjectsOfType<platform::Rigidbody>()) {
    if (body->GetTransform().Position().y > -0.15f) at[body->Serial()] = body->GetTransform().Position();
  }
  return at;
}

// A hard pot, played and then replayed at normal speed: the same balls fall in the
// same pockets in the same order, every ball stands at the same bits at ten frames spread over
// the shot, and the table afterwards is the table the shot left; a slowed replay ends on the same.
TEST(ShotReplay, AReplayIsTheShotBitForBitAndLeavesTheTableAsItWas) {
  OfflineTable t;
  t.Run(0.5);
  platform::Scene& scene = t.App().GetScene();
  match::ShotReplay& replay = *scene.FindObjectOfType<match::ShotReplay>();
  EXPECT_FALSE(replay.Available()) << "nothing to replay before the first shot";
  // The yellow in front of the +z side pocket, the cue ball behind it: a hard shot pots it and
  // sends the cue ball on round the table into the rack.
  const platform::PocketPlace& side = platform::TableGeometry::kPockets[4];
  const auto x = static_cast<float>(side.x);
  const auto z = static_cast<float>(side.z);
  t.Place(*t.Ball(match::BallColor::yellow), x, z - 0.8f);
  t.Place(t.CueBall(), x + 0.3f, z - 1.6f);
  t.Run(0.1);
  const Vec3 cue = t.CueBall().GetTransform().Position();
  t.Launcher().ShowAim({.heading = std::atan2(z - 0.8f - cue.z, x - cue.x)});
  t.Launcher().Launch(40.0f);
  std::vector<std::map<std::uint64_t, Vec3>> played;
  std::vector<Fall> falls;
  std::map<std::uint64_t, std::uint64_t> fellAt;
  for (int frame = 0; frame < 60 * 30 && (frame < 2 || !t.Table().allBallsAreStill); ++frame) {
    t.App().Step(testing_support::kFrame);
    played.push_back(Balls(scene));
    for (platform::Rigidbody* body : scene.FindObjectsOfType<platform::Rigidbody>()) {
      if (body->Pocket() != 0 && !fellAt.contains(body->Serial())) {
        fellAt[body->Serial()] = body->FallOrder();
        falls.push_back({body->Serial(), body->Pocket()});
      }
    }
  }
  std::stable_sort(falls.begin(), falls.end(),
                   [&](const Fall& a, const Fall& b) { return fellAt[a.body] < fellAt[b.body]; });
  ASSERT_GE(falls.size(), 1u) << "the shot pots a ball";
  t.Settle();
  t.Run(0.3);
  // The computer may have the table now: it waits while the person watches.
  const std::map<std::uint64_t, Vec3> after = Balls(scene);
  ASSERT_TRUE(replay.Available());
  replay.Play();
  ASSERT_TRUE(replay.Playing());
  std::vector<std::map<std::uint64_t, Vec3>> replayed;
  for (std::size_t frame = 0; frame < played.size() && replay.Playing(); ++frame) {
    t.App().Step(testing_support::kFrame);
    std::map<std::uint64_t, Vec3> shown;
    for (const auto& [body, at] : played[frame]) {
      if (const auto copy = replay.ShownAt(body)) shown[body] = *copy;
    }
    replayed.push_back(shown);
    if (frame == 20) testing_support::ShowIfAsked(t.App(), "replay");
  }
  std::vector<Fall> replayedFalls;
  for (const match::ShotReplay::Pot& pot : replay.Pots()) replayedFalls.push_back({pot.body, pot.pocket});
  EXPECT_EQ(replayedFalls, falls) << "the same balls in the same pockets in the same order";
  ASSERT_GE(replayed.size(), played.size() - 1);
  for (std::size_t sample = 0; sample < 10; ++sample) {
    const std::size_t frame = sample * (played.size() - 2) / 9;
    for (const auto& [body, at] : played[frame]) {
      ASSERT_TRUE(replayed[frame].contains(body)) << "frame " << frame << " body " << body;
      EXPECT_EQ(replayed[frame].at(body), at) << "frame " << frame << " body " << body;
    }
  }
  EXPECT_EQ(t.Human().launched || t.Computer().launched, false) << "nobody shot during the replay";
  t.Run(1.0);
  EXPECT_FALSE(replay.Playing());
  EXPECT_EQ(Balls(scene), after) << "the table as the shot left it";
  replay.ToggleSpeed();
  replay.Play();
  const double start = t.App().GetClock().Now();
  while (replay.Playing() && t.App().GetClock().Now() - start < 60.0) t.App().Step(testing_support::kFrame);
  EXPECT_GT(t.App().GetClock().Now() - start, 3.5 * played.size() * testing_support::kFrame) << "slowed";
  EXPECT_EQ(Balls(scene), after);
  t.App().Scenes().LoadScene("AI");
  t.Run(0.5);
  auto* next = t.App().GetScene().FindObjectOfType<match::ShotReplay>();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->Available()) << "the next match does not offer the last one's shot";
}

}  // namespace

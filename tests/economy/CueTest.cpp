/*
 * Checks how the stored cue statuses decide which cue picture is shown. CueChoice turns them into
 * the number of the first cue with status 3, or 0 if there is none, and the Cue component puts the
 * matching picture on its sprite.
 */
#include <gtest/gtest.h>

#include <string>

#include "art/GameArt.hpp"
#include "economy/Cue.hpp"
#include "economy/CueChoice.hpp"
#include "economy/SavedData.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/store/MemoryStore.hpp"
#include "support/TestDevice.hpp"

namespace {

TEST(CueChoice, FirstCueMarkedInUseWins) {
  using economy::SavedData;
  platform::MemoryStore store;
  EXPECT_EQ(economy::CueChoice::CueInUse(store), 0);
  // Status 1 does not count as in use, so cue 2 with its 3 wins.
  SavedData::SaveCue_1_Status(store, 1);
  SavedData::SaveCue_2_Status(store, 3);
  EXPECT_EQ(economy::CueChoice::CueInUse(store), 2);
  // Two cues now hold 3; the lower number is taken, whichever was saved last.
  SavedData::SaveCue_3_Status(store, 3);
  EXPECT_EQ(economy::CueChoice::CueInUse(store), 2);
  SavedData::SaveCue_1_Status(store, 3);
  EXPECT_EQ(economy::CueChoice::CueInUse(store), 1);
}

TEST(Cue, ShowsTheFirstCueInUseOrKeepsItsOwnPicture) {
  struct Case {
    int statuses[3];
    const char* shown;
  };
  // Covers one cue in use, two at once (the lower wins), the last one, and none, where the sprite
  // keeps the picture it started with.
  const Case cases[] = {{{1, 3, 1}, "Cue2"}, {{3, 3, 0}, "Cue1"}, {{0, 1, 3}, "Cue3"}, {{1, 1, 1}, "Own"}};
  for (const Case& c : cases) {
    // A new app for each case, so no status carries over from the one before.
    platform::App app(testing_support::QuietConfig());
    economy::SavedData::SaveCue_1_Status(app.Store(), c.statuses[0]);
    economy::SavedData::SaveCue_2_Status(app.Store(), c.statuses[1]);
    economy::SavedData::SaveCue_3_Status(app.Store(), c.statuses[2]);
    art::GameArt::Install(app);
    platform::PictureLibrary& pictures = app.GetRenderer().Pictures();
    const platform::Picture own = pictures.Get("Circle");
    platform::GameObject& stick = app.GetScene().CreateObject("Cue Sprite");
    auto& sprite = stick.AddComponent<platform::SpriteRenderer>();
    sprite.picture = own;
    auto& cue = stick.AddComponent<economy::Cue>();
    cue.cue1 = pictures.Get("Cue1");
    cue.cue2 = pictures.Get("Cue2");
    cue.cue3 = pictures.Get("Cue3");
    // Statuses and the three pictures are in place before this first frame, in which the component
    // makes its choice.
    app.Step(testing_support::kFrame);
    const platform::Picture expected = std::string(c.shown) == "Own" ? own : pictures.Get(c.shown);
    EXPECT_EQ(sprite.picture, expected) << c.shown;
  }
}

}  // namespace

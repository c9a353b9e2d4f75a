// A match against the computer, played by the autoplay bot for a while: aims, shots, rolling
// balls, banners and panels change, and every frame drawn from the last one equals the same
// frame drawn whole.
#include <gtest/gtest.h>

#include "economy/SavedData.hpp"
#include "offline/Autoplay.hpp"
#include "platform/App.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace {

TEST(MatchRedrawTest, FramesDrawnFromTheLastOneEqualWholeFramesThroughAMatch) {
  platform::App app{testing_support::QuietConfig()};
  scenes::SceneCatalog::Register(app.Scenes().Table());
  economy::SavedData::SaveUsername(app.Store(), "Bot");
  economy::SavedData::SaveCoins(app.Store(), 1000);
  offline::Autoplay::Install(app);
  app.GetInput().SetScreenSize({1170.0f, 540.0f});
  app.StartScene("AI");
  platform::Renderer& renderer = app.GetRenderer();
  int compared = 0, changed = 0;
  std::vector<std::uint8_t> last;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    app.Step(testing_support::kFrame);
    if (frame % 20 != 0) continue;
    const platform::Bitmap next = renderer.Capture(app.GetScene());
    renderer.Invalidate();
    const platform::Bitmap& whole = renderer.Capture(app.GetScene());
    ASSERT_EQ(next.rgba, whole.rgba) << "frame " << frame << " in " << app.Scenes().CurrentName();
    ++compared;
    changed += next.rgba != last ? 1 : 0;
    last = next.rgba;
  }
  EXPECT_EQ(compared, 120);
  EXPECT_GT(changed, 60) << "the match hardly moved";
}

}  // namespace

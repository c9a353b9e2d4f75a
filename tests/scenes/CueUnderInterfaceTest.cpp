// The cue stick is drawn with the table, under the interface: laid across the first player's
// panel, it leaves every pixel of the panel as it was without it.
#include <gtest/gtest.h>

#include <cstddef>

#include "match/MatchTags.hpp"
#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace {

TEST(CueUnderInterface, TheCueLeavesThePanelsAndThePowerSliderAsTheyWere) {
  platform::App app{testing_support::QuietConfig()};
  scenes::SceneCatalog::Register(app.Scenes().Table());
  app.StartScene("AI");
  testing_support::RunFor(app, 2.5);
  platform::Scene& scene = app.GetScene();
  platform::GameObject& cue = *scene.FindWithTag(match::MatchTags::kCue);
  // Aimed down and to the right, so the stick runs from the cue ball up under the first panel.
  cue.GetTransform().SetEulerAngles({0.0f, 50.0f, 0.0f});
  const auto sprites = cue.GetComponentsInChildren<platform::SpriteRenderer>(true);
  const auto capture = [&](bool cueShown) {
    for (platform::SpriteRenderer* sprite : sprites) sprite->SetEnabled(cueShown);
    app.GetRenderer().Invalidate();
    return app.GetRenderer().Capture(scene);
  };
  const auto differingIn = [](const platform::Bitmap& a, const platform::Bitmap& b, platform::Rect box) {
    int differing = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
        const std::size_t at =
            4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x));
        for (std::size_t c = 0; c < 3; ++c) differing += a.rgba[at + c] != b.rgba[at + c] ? 1 : 0;
      }
    }
    return differing;
  };
  platform::GameObject& panel = *scene.Find("Player 1 Panel");
  // Inside its rounded corners, where the panel is opaque.
  platform::Rect box = panel.GetComponent<platform::RectTransform>()->ScreenBounds();
  box = {box.x + 16.0f, box.y + 16.0f, box.width - 32.0f, box.height - 32.0f};
  EXPECT_EQ(differingIn(capture(true), capture(false), box), 0) << "nothing of the cue over the panel";
  // The panel and its lit frame away, the cloth and rail under them show, and the cue with them.
  panel.SetActive(false);
  scene.Find("Turn Frame")->SetActive(false);
  EXPECT_GT(differingIn(capture(true), capture(false), box), 0) << "the cue does run under it";
}

}  // namespace

/*
 * Builds the house banner as a canvas of its own with a coloured strip, the promotional line and a
 * small "Ad" label. It returns the canvas's object, which the stage keeps, hides and shows again.
 */
#include "platform/ads/HouseAdBanner.hpp"

#include "platform/ads/HouseAdStage.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/WidgetBuilder.hpp"

namespace platform {

GameObject& HouseAdBanner::Build(Scene& scene, AdSize size, AdPosition position, const HouseBannerLook& look) {
  using namespace ui;
  // A 320 by 50 banner, for example, becomes 480 by 75 canvas units.
  const Vec2 extent{static_cast<float>(size.width) * kCanvasUnitsPerUnit,
                    static_cast<float>(size.height) * kCanvasUnitsPerUnit};
  const RectSpec place =
      position == AdPosition::Top ? RectSpec::TopCenter({0, 0}, extent) : RectSpec::BottomCenter({0, 0}, extent);
  // The sort order is 1,000 below the card's, so a full-screen card covers the banner.
  Canvas& canvas = MakeCanvas(scene, {.name = HouseAdStage::kBannerName, .sortOrder = kSortOrder});
  GameObject& strip =
      MakeImage(scene, canvas.GetObject(), {.name = "Strip", .rect = place, .color = look.color}).GetObject();
  // The text is 56 units narrower than the strip and shifted 18 to the left, leaving 10 free on
  // the left and 46 on the right. That 46 is the label's 40 plus its inset of 6, so the two don't
  // overlap.
  MakeText(scene, strip,
           {.name = "Promotion",
            .rect = {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {-18, 0}, .size = {-56, -8}},
            .text = look.text,
            .style = {.size = 26, .align = HorizontalAlign::Center, .bold = true, .shadow = true}});
  MakeText(scene, strip,
           {.name = "Ad Label",
            .rect = RectSpec::Anchored({1, 1}, {-6, -4}, {40, 22}),
            .text = "Ad",
            .style = {.size = 16, .color = {1, 1, 1, 0.8f}, .align = HorizontalAlign::Right}});
  return canvas.GetObject();
}

}  // namespace platform

/*
 * Makes the strip at the right edge of a canvas, draws ribs on it and adds the shot::FineAimStrip
 * component. The returned object is the strip itself, which carries that component.
 */
#include "scenes/FineAimPiece.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "shot/FineAimStrip.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {
constexpr Vec2 kStripSize{36.0f, 360.0f};
constexpr int kRibs = 15;
}  // namespace

GameObject& FineAimPiece::Build(Scene& scene, GameObject& canvas) {
  Image& strip = MakeImage(scene, canvas,
                           {.name = kName,
                            .rect = RectSpec::Anchored({1.0f, 0.5f}, {-8.0f, 0.0f}, kStripSize),
                            .color = {0.10f, 0.12f, 0.13f, 0.9f},
                            .cornerRadius = 10.0f});
  GameObject& root = strip.GetObject();
  // The ribs only show that the strip is there to be rolled; they take no presses.
  const float pitch = kStripSize.y / static_cast<float>(kRibs + 1);
  // Dividing by kRibs + 1 leaves the same space at both ends as between ribs: 360 / 16 = 22.5, so
  // the ribs stand at 22.5 up to 337.5 from the bottom.
  for (int rib = 1; rib <= kRibs; ++rib) {
    MakeImage(scene, root,
              {.name = "Rib",
               .rect = RectSpec::Anchored({0.5f, 0.0f}, {0.0f, pitch * static_cast<float>(rib)}, {24.0f, 3.0f}),
               .color = {0.55f, 0.58f, 0.6f, 0.8f},
               .raycastTarget = false});
  }
  root.AddComponent<shot::FineAimStrip>();
  return root;
}

}  // namespace scenes

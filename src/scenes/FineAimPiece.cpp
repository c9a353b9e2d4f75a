#include "scenes/FineAimPiece.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "shot/FineAimStrip.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {
// Along the safe area's right edge, from under the seat's panel to above the spin pad.
constexpr Vec2 kStripSize{28.0f, 330.0f};
constexpr int kRibs = 15;
}  // namespace

GameObject& FineAimPiece::Build(Scene& scene, GameObject& canvas) {
  Image& strip = MakeImage(scene, canvas,
                           {.name = kName,
                            .rect = RectSpec::Anchored({1.0f, 1.0f}, {-6.0f, -150.0f}, kStripSize),
                            .color = {0.10f, 0.12f, 0.13f, 0.9f},
                            .cornerRadius = 10.0f});
  GameObject& root = strip.GetObject();
  // The ribs show that the strip is there to be rolled, and roll with it; they take no presses.
  auto& fine = root.AddComponent<shot::FineAimStrip>();
  fine.ribPitch = kStripSize.y / static_cast<float>(kRibs + 1);
  for (int rib = 0; rib < kRibs; ++rib) {
    const float y = fine.ribPitch * (static_cast<float>(rib) + 0.5f);
    Image& line = MakeImage(scene, root,
                            {.name = "Rib",
                             .rect = RectSpec::Anchored({0.5f, 0.0f}, {0.0f, y}, {20.0f, 3.0f}),
                             .color = {0.55f, 0.58f, 0.6f, 0.8f},
                             .raycastTarget = false});
    fine.ribs.push_back(RefTo(*line.GetObject().GetComponent<RectTransform>()));
  }
  return root;
}

}  // namespace scenes

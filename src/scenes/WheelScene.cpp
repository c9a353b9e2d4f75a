/*
 * Builds the wheel-of-fortune screen: a wheel with wedges, prize labels and a hub, a fixed
 * pointer, a hidden reward panel, and a logic object that ties them together. Wedges and labels
 * are children of the wheel, so turning that one object carries them along, while the pointer and
 * its area hang from the root and stay put. Wedge angles and label positions both come from
 * kSegments, so colour, number and place stay in step. The wiring comes last because it needs the
 * finished wheel and panel.
 */
#include "scenes/WheelScene.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "economy/Bank.hpp"
#include "economy/Wheel.hpp"
#include "economy/WheelPointer.hpp"
#include "economy/WheelReward.hpp"
#include "platform/App.hpp"
#include "scenes/MenuKit.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

// Shared by the wheel and both pointer objects, so moving it shifts them together.
constexpr Vec2 kCentre{0.0f, -40.0f};
constexpr Color kWedgeLight{0.96f, 0.78f, 0.25f, 1.0f};
constexpr Color kWedgeDark{0.12f, 0.45f, 0.3f, 1.0f};

// The segment's middle, clockwise from the top, in the wheel's own units.
Vec2 SegmentMiddle(std::size_t index, float radius) {
  const float pitch = 360.0f / static_cast<float>(WheelScene::kSegments.size());
  // The half step lands in the middle of a wedge rather than on its edge. With 8 segments the
  // pitch is 45 degrees, so index 0 lies at 22.5 degrees, which at radius 175 is about (67, 162).
  // Sine gives x and cosine y because the angle starts at the top, not at +x.
  const float radians = (static_cast<float>(index) + 0.5f) * pitch * std::numbers::pi_v<float> / 180.0f;
  return {radius * std::sin(radians), radius * std::cos(radians)};
}

void Segment(Scene& scene, GameObject& wheel, std::size_t index) {
  const float pitch = 360.0f / static_cast<float>(WheelScene::kSegments.size());
  // Colours alternate by index, which needs an even number of segments: with 8, dark wedge 7
  // closes the ring beside light wedge 0, while an odd count would put two light ones together.
  Image& wedge = MakeImage(scene, wheel,
                           {.name = "Wedge " + std::to_string(index),
                            .rect = RectSpec::Stretch(10),
                            .picture = MenuKit::Picture(scene, "Circle"),
                            .color = index % 2 == 0 ? kWedgeLight : kWedgeDark,
                            .raycastTarget = false});
  // Each wedge is a full circle picture cut down to its share, 1/8 here, so the wedges together
  // close the ring whatever the size of kSegments.
  wedge.SetFill({.filled = true,
                 .method = FillMethod::Radial360,
                 .amount = 1.0f / static_cast<float>(WheelScene::kSegments.size())});
  // The fill grows clockwise from the top; each wedge starts one pitch further round.
  wedge.GetTransform().SetLocalEulerAngles({0, 0, -pitch * static_cast<float>(index)});

  const int value = WheelScene::kSegments[index];
  // The label is a child of the wheel and not of its wedge, so SegmentMiddle's position is not
  // turned a second time by the wedge's own rotation.
  Text& label = MakeText(scene, wheel,
                         {.name = "Segment " + std::to_string(index),
                          .rect = RectSpec::At(SegmentMiddle(index, WheelScene::kLabelRadius), {120, 44}),
                          .text = std::to_string(value),
                          .style = {.size = 30, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
  label.GetObject().AddComponent<economy::WheelReward>();
}

GameObject& BuildWheel(Scene& scene, GameObject& root) {
  const float diameter = 2.0f * WheelScene::kRadius;
  GameObject& wheel = MakeImage(scene, root,
                                {.name = "Wheel",
                                 .rect = RectSpec::At(kCentre, {diameter, diameter}),
                                 .picture = MenuKit::Picture(scene, "Circle"),
                                 .color = MenuKit::kGold,
                                 .raycastTarget = false})
                          .GetObject();
  for (std::size_t i = 0; i < WheelScene::kSegments.size(); ++i) Segment(scene, wheel, i);
  // Centred on the wheel's own origin, the hub covers the tips where the wedges meet.
  MakeImage(scene, wheel,
            {.name = "Hub",
             .rect = RectSpec::At({0, 0}, {90, 90}),
             .picture = MenuKit::Picture(scene, "CoinStack"),
             .raycastTarget = false,
             .preserveAspect = true});
  return wheel;
}

void BuildPointer(Scene& scene, GameObject& root) {
  // The arrow sits on the rim, straight above the hub; the point it marks is where the labels pass.
  Image& arrow = MakeImage(scene, root,
                           {.name = "Pointer",
                            .rect = RectSpec::At({kCentre.x, kCentre.y + WheelScene::kRadius + 6}, {56, 56}),
                            .picture = MenuKit::Picture(scene, "IconPlay"),
                            .color = MenuKit::kError,
                            .raycastTarget = false,
                            .preserveAspect = true});
  // A negative angle turns clockwise, as for the wedges, so a picture that points right ends up
  // pointing down at the hub.
  arrow.GetTransform().SetLocalEulerAngles({0, 0, -90});
  // The area shares the labels' radius, not the arrow's: its centre is at y = -40 + 175 = 135,
  // while the arrow sits at -40 + 250 + 6 = 216. Changing kLabelRadius moves labels and area
  // together, so they keep meeting.
  MakeRect(scene, root, "Pointer Area", RectSpec::At({kCentre.x, kCentre.y + WheelScene::kLabelRadius}, {8, 8}))
      .GetObject()
      .AddComponent<economy::WheelPointer>();
}

// Hands back two things: the panel as the result and its text through the reference parameter,
// which is set on every call.
GameObject& RewardPanel(Scene& scene, GameObject& root, Text*& text) {
  GameObject& panel =
      MakeImage(
          scene, root,
          {.name = "Reward", .rect = RectSpec::At({0, -40}, {560, 180}), .color = MenuKit::kPanel, .cornerRadius = 24})
          .GetObject();
  text = &MakeText(
      scene, panel,
      {.name = "Reward Text",
       .rect = RectSpec::Stretch(16),
       .style = {
           .size = 40, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
  panel.SetActive(false);
  return panel;
}

}  // namespace

void WheelScene::Build(Scene& scene) {
  GameObject& root = MenuKit::Screen(scene, "WHEEL OF FORTUNE");
  MenuKit::BalanceBadge(scene, root);
  MakeText(scene, root,
           {.name = "Hint",
            .rect = RectSpec::Anchored({0, 0.5f}, {40, 0}, {300, 160}),
            .text = "One free spin a day. The pointer picks your prize.",
            .style = {.size = 28, .align = HorizontalAlign::Center, .wrap = true, .shadow = true}});
  GameObject& wheel = BuildWheel(scene, root);
  BuildPointer(scene, root);
  // Null only until RewardPanel fills it; the dereference in the wiring below relies on that call
  // coming first.
  Text* rewardText = nullptr;
  GameObject& panel = RewardPanel(scene, root, rewardText);

  // The logic has an object of its own, apart from the panel that starts inactive.
  GameObject& logic = scene.CreateObject("Wheel Logic");
  auto& spinner = logic.AddComponent<economy::Wheel>();
  spinner.bank = RefTo(logic.AddComponent<economy::Bank>());
  spinner.wheel = wheel.Handle();
  spinner.rewardGO = panel.Handle();
  spinner.rewardText = RefTo(*rewardText);
  MenuKit::Music(scene);
}

}  // namespace scenes

/*
 * Puts up the hint box of a match screen: a coloured note with a line of text, and a
 * FirstMatchGuide component on an object of its own that gets references to both. The call buttons
 * are found by name under the canvas, so they must be built before Build runs. The caller gets
 * back the note's object, not the guide's.
 */
#include "scenes/GuidePiece.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "shot/FirstMatchGuide.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {
constexpr Color kNote{1.0f, 0.84f, 0.3f, 0.96f};
constexpr Color kWords{0.07f, 0.07f, 0.09f, 1.0f};
// Under the pot display, between the two players' panels, over the top rail.
constexpr Vec2 kTopSlot{0.0f, -72.0f};
}  // namespace

GameObject& GuidePiece::Build(Scene& scene, GameObject& canvas) {
  using shot::FirstMatchGuide;
  RectTransform& slot = MakeRect(scene, canvas, "Hint Slot", RectSpec::TopCenter(kTopSlot, {0.0f, 0.0f}));
  Image& note = MakeImage(
      scene, canvas,
      {.name = kName,
       .rect = RectSpec::Anchored({0, 0}, {0, 0}, {FirstMatchGuide::kHints[0].width, FirstMatchGuide::kBoxHeight}),
       .color = kNote,
       .cornerRadius = 12.0f,
       .raycastTarget = false});
  Text& words =
      MakeText(scene, note.GetObject(),
               {.name = "Hint Text",
                .rect = RectSpec::Stretch(),
                .style = {.size = FirstMatchGuide::kTextSize, .align = HorizontalAlign::Center, .bold = true}});
  words.color = kWords;
  auto& guide = scene.CreateObject("First Match Guide").AddComponent<FirstMatchGuide>();
  guide.box = RefTo(*note.GetObject().GetComponent<RectTransform>());
  guide.text = RefTo(words);
  guide.topSlot = RefTo(slot);
  // A name with no match is skipped, so a list position equals the pocket number minus one just
  // while all six buttons exist.
  for (int pocket = 1; pocket <= 6; ++pocket) {
    if (GameObject* call = canvas.FindChild("Call Pocket " + std::to_string(pocket))) {
      guide.callButtons.push_back(call->Handle());
    }
  }
  return note.GetObject();
}

}  // namespace scenes

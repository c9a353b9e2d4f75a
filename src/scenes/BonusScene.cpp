/*
 * Builds the bonus reel screen and hands its parts to one economy::Bonus_Script, whose StartSpin
 * the SPIN button calls. The value table is turned into a list of named pictures, and that one
 * list serves both the script and the legend, so the two agree. The slot images are made without
 * pictures and passed to the script as references, in order from left to right. Build has to fill
 * the script's picture list before the legend is drawn from it.
 */
#include "scenes/BonusScene.hpp"

#include <array>
#include <string>

#include "art/GamePictures.hpp"
#include "economy/Bonus_Script.hpp"
#include "flow/SceneNames.hpp"
#include "front/BackKey.hpp"
#include "platform/App.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "scenes/MenuKit.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

// One solid ball of each colour, blue to yellow, with the coins it pays.
constexpr std::array<int, 7> kValues{100, 250, 500, 1000, 2500, 5000, 10000};
constexpr float kSlotSize = 130.0f;
constexpr float kSlotPitch = 146.0f;
constexpr float kReelY = 90.0f;

std::vector<economy::ReelPicture> ReelPictures(Scene& scene) {
  std::vector<economy::ReelPicture> pictures;
  // The index in kValues is also the colour number given to RackIconName, so reordering the values
  // pairs them with other balls. The name is the value as decimal text: index 2 gives "500", which
  // Legend prints as it stands.
  for (std::size_t colour = 0; colour < kValues.size(); ++colour) {
    pictures.push_back(
        {.name = std::to_string(kValues[colour]),
         .picture = MenuKit::Picture(scene, art::GamePictures::RackIconName(static_cast<int>(colour), 0))});
  }
  return pictures;
}

// Spreads count positions evenly around zero. With seven slots and a pitch of 146, slot 0 gives (0
// - 3) * 146 = -438, slot 3 gives 0 and slot 6 gives 438.
float SlotX(std::size_t slot, std::size_t count, float pitch) {
  return (static_cast<float>(slot) - 0.5f * static_cast<float>(count - 1)) * pitch;
}

std::vector<Ref<Image>> Reel(Scene& scene, GameObject& root) {
  // Placed by the same SlotX call as the slots, so it follows kPaySlot if that changes. Being 16
  // units larger than a slot back, it leaves a rim of 8 on each side.
  MakeImage(scene, root,
            {.name = "Pay Frame",
             .rect = RectSpec::At({SlotX(economy::Bonus_Script::kPaySlot, BonusScene::kSlots, kSlotPitch), kReelY},
                                  {kSlotSize + 16, kSlotSize + 16}),
             .color = MenuKit::kGold,
             .cornerRadius = 20,
             .raycastTarget = false});
  std::vector<Ref<Image>> slots;
  for (std::size_t i = 0; i < BonusScene::kSlots; ++i) {
    const Vec2 at{SlotX(i, BonusScene::kSlots, kSlotPitch), kReelY};
    MakeImage(scene, root,
              {.name = "Slot Back " + std::to_string(i),
               .rect = RectSpec::At(at, {kSlotSize, kSlotSize}),
               .color = {0.02f, 0.1f, 0.07f, 0.95f},
               .cornerRadius = 16,
               .raycastTarget = false});
    Image& slot = MakeImage(scene, root,
                            {.name = "Slot " + std::to_string(i),
                             .rect = RectSpec::At(at, {kSlotSize - 24, kSlotSize - 24}),
                             .raycastTarget = false,
                             .preserveAspect = true});
    // The position in this list is the index SlotX used, the same count as kPaySlot; pushing in
    // another order would part the paying index from the framed slot.
    slots.push_back(RefTo(slot));
  }
  return slots;
}

void Legend(Scene& scene, GameObject& root, const std::vector<economy::ReelPicture>& pictures) {
  constexpr float kPitch = 150.0f;
  constexpr float kY = -110.0f;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Seven entries at pitch 150 run from -450 to 450. Within one, the ball covers x - 66 to x -
    // 22 and the value x - 21 to x + 65, so a wider value text needs a wider pitch.
    const float x = SlotX(i, pictures.size(), kPitch);
    MakeImage(scene, root,
              {.name = "Legend Ball " + std::to_string(i),
               .rect = RectSpec::At({x - 44, kY}, {44, 44}),
               .picture = pictures[i].picture,
               .raycastTarget = false,
               .preserveAspect = true});
    MakeText(scene, root,
             {.name = "Legend Value " + std::to_string(i),
              .rect = RectSpec::At({x + 22, kY}, {86, 40}),
              .text = pictures[i].name,
              .style = {.size = 26, .color = MenuKit::kGold, .bold = true}});
  }
}

}  // namespace

void BonusScene::Build(Scene& scene) {
  GameObject& root = MenuKit::Screen(scene, "BONUS REEL");
  MenuKit::BalanceBadge(scene, root);
  MenuKit::BackButton(scene, root, flow::SceneNames::kMain);
  auto& reel = scene.CreateObject("Bonus Reel").AddComponent<economy::Bonus_Script>();
  scene.CreateObject("Back Key").AddComponent<front::BackKey>();
  reel.AllSprites = ReelPictures(scene);
  reel.AllImages = Reel(scene, root);
  reel.speed = 0.08f;
  Legend(scene, root, reel.AllSprites);
  MakeText(scene, root,
           {.name = "Hint",
            .rect = RectSpec::At({0, -180}, {1000, 44}),
            .text = "Pull the handle: the ball in the gold slot pays. Counts as your wheel spin today.",
            .style = {.size = 26, .align = HorizontalAlign::Center, .shadow = true}});
  Button& handle = MenuKit::Button(scene, root,
                                   {.name = "Handle",
                                    .label = "SPIN",
                                    .rect = RectSpec::BottomCenter({0, 40}, {280, 96}),
                                    .face = "ButtonOrange",
                                    .labelSize = 40});
  // The script gets the button's own Image and two faces for it, the first being the one the
  // button is built with. The GetComponent result is used unchecked, so the button's object must
  // carry an Image.
  reel.HandleSpin = RefTo(*handle.GetObject().GetComponent<Image>());
  reel.handles = {MenuKit::Picture(scene, "ButtonOrange"), MenuKit::Picture(scene, "ButtonGrey")};
  reel.errorUI = RefTo(MenuKit::ErrorField(scene, root, RectSpec::At({0, 212}, {900, 44})));
  handle.onClick.AddListener(RefTo(reel), &economy::Bonus_Script::StartSpin);
  MenuKit::Music(scene);
}

}  // namespace scenes

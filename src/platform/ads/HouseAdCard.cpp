/*
 * Builds the full-screen card as a tree of UI objects under one canvas and closes it again. Build
 * puts the component on the canvas root it returns, and both ways out, the close button and the
 * back key, end in Close. Close leaves the removal to the stage, which holds the reference to the
 * card on screen.
 */
#include "platform/ads/HouseAdCard.hpp"

#include "platform/core/DeviceServices.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/WidgetBuilder.hpp"

namespace platform {

GameObject& HouseAdCard::Build(Scene& scene, const HousePromotion& look, HouseAdStage& stage) {
  using namespace ui;
  Canvas& canvas = MakeCanvas(scene, {.name = HouseAdStage::kCardName, .sortOrder = kSortOrder});
  GameObject& root = canvas.GetObject();
  MakeImage(scene, root, {.name = "Shade", .rect = RectSpec::Stretch(), .color = {0, 0, 0, 0.75f}});
  // The border is two nested images: the panel is filled with the edge colour, and the face, inset
  // by 6, covers all but a rim of it.
  GameObject& panel =
      MakeImage(scene, root,
                {.name = "Panel", .rect = RectSpec::At({0, 0}, {800, 540}), .color = look.edge, .cornerRadius = 28})
          .GetObject();
  MakeImage(scene, panel, {.name = "Face", .rect = RectSpec::Stretch(6), .color = look.panel, .cornerRadius = 24});
  MakeText(scene, panel,
           {.name = "Title",
            .rect = RectSpec::TopCenter({0, -28}, {640, 70}),
            .text = look.title,
            .style = {.size = 50, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
  MakeText(scene, panel,
           {.name = "Ad Label",
            .rect = RectSpec::Anchored({0, 1}, {22, -18}, {60, 30}),
            .text = "Ad",
            .style = {.size = 20, .color = {1, 1, 1, 0.8f}}});
  // A promotion without a picture name gets no image object, and the library is not asked for one.
  if (!look.art.empty()) {
    MakeImage(scene, panel,
              {.name = "Art",
               .rect = RectSpec::At({0, 20}, {460, 250}),
               .picture = scene.Services().renderer.Pictures().Get(look.art),
               .raycastTarget = false,
               .preserveAspect = true});
  }
  MakeText(scene, panel,
           {.name = "Body",
            .rect = RectSpec::BottomCenter({0, 40}, {700, 100}),
            .text = look.body,
            .style = {.size = 30, .align = HorizontalAlign::Center, .wrap = true, .shadow = true}});
  Button& close = MakeButton(scene, panel,
                             {.name = kCloseButtonName,
                              .rect = RectSpec::Anchored({1, 1}, {-18, -18}, {64, 64}),
                              .label = "X",
                              .color = {0.12f, 0.12f, 0.14f, 0.95f},
                              .cornerRadius = 32});
  // Added once the tree stands; until stage is set below, Close does nothing.
  HouseAdCard& card = root.AddComponent<HouseAdCard>();
  card.promotion = look.name;
  card.stage = &stage;
  close.onClick.AddListener(RefTo(card), &HouseAdCard::Close);
  return root;
}

// Searches by the name Build gave the button, so both must keep using the same constant; null if
// no such descendant exists.
Button* HouseAdCard::CloseButton() const {
  GameObject* button = GetObject().FindDescendant(kCloseButtonName);
  return button ? button->GetComponent<Button>() : nullptr;
}

void HouseAdCard::Update() {
  if (Services().input.GetKeyDown(kBackKey)) Close();
}

void HouseAdCard::Close() {
  if (stage) stage->CloseCard();
}

}  // namespace platform

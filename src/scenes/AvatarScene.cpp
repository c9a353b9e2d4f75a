/*
 * Builds the screen for choosing an avatar: a strip of picture buttons, two arrows that step along
 * it, and the current avatar at the top left. The manager's picture list is filled first, and the
 * strip then makes one button for each entry. An entry's index in that list is what a click passes
 * to SelectAvatar, so it links picture, button and choice. The snap controller and the arrows are
 * joined both ways, by listeners in one direction and handles in the other.
 */
#include "scenes/AvatarScene.hpp"

#include <string>

#include "art/GamePictures.hpp"
#include "economy/AvatarManager.hpp"
#include "economy/ScrollRectSnapController.hpp"
#include "front/BackKey.hpp"
#include "platform/App.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "scenes/MenuKit.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

constexpr Vec2 kCell{220.0f, 220.0f};
// Avatars stand 220 + 60 = 280 units apart from centre to centre.
constexpr float kSpacing = 60.0f;
constexpr float kStripY = 20.0f;

economy::AvatarManager& Manager(Scene& scene) {
  auto& manager = scene.CreateObject("Avatars").AddComponent<economy::AvatarManager>();
  // The order of the pushes fixes each avatar's index, so reordering them would change which
  // picture a given index means.
  for (int i = 0; i < art::GamePictures::kAvatarCount; ++i) {
    manager.avatars.push_back(MenuKit::Picture(scene, art::GamePictures::AvatarName(i)));
  }
  return manager;
}

// Makes the image without a picture and marks it with the manager's tag. Its left edge at 190
// leaves a gap of 20 after the Back button, which spans 20 to 170.
void CurrentAvatar(Scene& scene, GameObject& root) {
  MakeImage(scene, root,
            {.name = "Avatar Display",
             .rect = RectSpec::Anchored({0, 1}, {190, -16}, {64, 64}),
             .raycastTarget = false,
             .preserveAspect = true})
      .GetObject()
      .SetTag(economy::AvatarManager::kDisplayTag);
}

// Both arrows share one picture, and the turn about z sets them apart: 180 for Previous, 0 for
// Next. No label is given, so the button's child text stays empty and draws nothing.
Button& Arrow(Scene& scene, GameObject& root, const std::string& name, float x, float turn) {
  Button& arrow = MakeButton(scene, root,
                             {.name = name,
                              .rect = RectSpec::At({x, -200}, {96, 96}),
                              .picture = MenuKit::Picture(scene, "IconPlay"),
                              .color = Color::White()});
  arrow.GetTransform().SetLocalEulerAngles({0, 0, turn});
  return arrow;
}

void Strip(Scene& scene, GameObject& root, economy::AvatarManager& manager) {
  // The view is exactly one cell in size, so a single avatar fills it.
  ScrollView view = MakeScrollView(
      scene, root,
      {.name = "Avatar Strip", .rect = RectSpec::At({0, kStripY}, kCell), .cellSize = kCell, .spacing = {kSpacing, 0}});
  // Neighbours show beside the centred avatar, smaller.
  view.scrollRect.clipContent = false;
  // MakeScrollView hangs the content from the view's top left. With anchors and pivot moved to the
  // middle, an anchored position of zero puts the content's centre on the view's centre.
  view.content.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  view.content.SetPivot({0.5f, 0.5f});
  GameObject& content = view.content.GetObject();
  for (int i = 0; i < static_cast<int>(manager.avatars.size()); ++i) {
    Button& item = MakeButton(scene, content,
                              {.name = "Avatar " + std::to_string(i),
                               .picture = manager.avatars[static_cast<std::size_t>(i)],
                               .color = Color::White()});
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    item.onClick.AddListener([ref = RefTo(manager), i] {
      if (economy::AvatarManager* alive = ref.Get()) alive->SelectAvatar(i);
    });
  }
  auto& snap = content.AddComponent<economy::ScrollRectSnapController>();
  // These sizes repeat what the grid was given above. If they differed, the controller would
  // reckon with another step than the 280 at which the avatars stand.
  snap.cellSizeX = kCell.x;
  snap.cellSizeY = kCell.y;
  snap.spacing = kSpacing;
  snap.lerpingSpeed = 0.2f;
  snap.focusedElementScale = 1.0f;
  // At 0.6 a neighbour is 132 units wide beside the full 220 of the centred one.
  snap.unfocusedElementsScale = 0.6f;
  snap.horizontalList = true;
  snap.useButtons = true;
  Button& backward = Arrow(scene, root, "Previous", -160, 180);
  Button& forward = Arrow(scene, root, "Next", 160, 0);
  backward.onClick.AddListener(RefTo(snap), &economy::ScrollRectSnapController::BackwardButtonPressed);
  forward.onClick.AddListener(RefTo(snap), &economy::ScrollRectSnapController::ForwardButtonPressed);
  snap.backwardButton = RefTo(backward);
  snap.forwardButton = RefTo(forward);
}

}  // namespace

void AvatarScene::Build(Scene& scene) {
  GameObject& root = MenuKit::Screen(scene, "CHOOSE YOUR AVATAR");
  MenuKit::BalanceBadge(scene, root);
  // Comes before the Back button and the strip: the first binds its click to the manager, the
  // second reads its picture list.
  economy::AvatarManager& manager = Manager(scene);
  scene.CreateObject("Back Key").AddComponent<front::BackKey>();
  Button& back = MenuKit::Button(scene, root,
                                 {.name = "Back",
                                  .label = "Back",
                                  .rect = RectSpec::Anchored({0, 1}, {20, -16}, {150, 64}),
                                  .face = "ButtonGrey",
                                  .labelSize = 28});
  back.onClick.AddListener(RefTo(manager), &economy::AvatarManager::LoadLobbyLevel);
  CurrentAvatar(scene, root);
  Strip(scene, root, manager);
  MakeText(scene, root,
           {.name = "Hint",
            .rect = RectSpec::BottomCenter({0, 40}, {1000, 44}),
            .text = "Tap an avatar to choose it: your opponents see it next to your name.",
            .style = {.size = 26, .align = HorizontalAlign::Center, .shadow = true}});
  MenuKit::Music(scene);
}

}  // namespace scenes

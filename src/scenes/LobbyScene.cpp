/*
 * Builds the lobby as two canvases: the table choice, and a loading screen that starts hidden. The
 * manager components are made first, because the table buttons and the back button hold references
 * to the lobby manager and the ads component. Choosing a table calls a play method on the lobby
 * manager and then hides the banner if loading has begun. Once both canvases exist, Build gives
 * the Loading component their handles, so it can switch from one to the other.
 */
#include "scenes/LobbyScene.hpp"

#include "ads/ShowingAds.hpp"
#include "art/GamePictures.hpp"
#include "flow/SceneNames.hpp"
#include "front/BackKey.hpp"
#include "front/Loading.hpp"
#include "front/LobbyManager.hpp"
#include "front/NetworkManager.hpp"
#include "platform/App.hpp"
#include "scenes/MenuKit.hpp"
#include "scenes/TableChoice.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

// Wraps one play method as a callback for TableChoice. Both components are held as Refs: without
// the lobby manager the press does nothing, and without the ads component the play still runs.
// Loading is looked up after the play call, because startLoading tells whether that call was
// accepted; reading it earlier would give the state before the press.
std::function<void()> Calls(front::LobbyManager& lobby, void (front::LobbyManager::*play)(), ads::ShowingAds& ads) {
  return [ref = RefTo(lobby), play, adsRef = RefTo(ads)] {
    front::LobbyManager* alive = ref.Get();
    if (!alive) return;
    (alive->*play)();
    // The banner goes with the table choice, not with a refusal.
    const front::Loading* loading = alive->GetScene().FindObjectOfType<front::Loading>();
    ads::ShowingAds* banner = adsRef.Get();
    if (banner && loading && loading->startLoading) banner->HideBanner();
  };
}

GameObject& TableMenu(Scene& scene, front::LobbyManager& lobby, ads::ShowingAds& ads) {
  GameObject& root = MenuKit::Screen(scene, "ONLINE TABLES", MenuKit::kTitleBelowBar);
  root.SetName("Lobby Canvas");
  // HideBanner is added to the button that BackButton returns, on top of what that button already
  // does, so going back also takes the banner away.
  MenuKit::BackButton(scene, root, flow::SceneNames::kMain)
      .onClick.AddListener(RefTo(ads), &ads::ShowingAds::HideBanner);
  MenuKit::BalanceBadge(scene, root);
  using front::LobbyManager;
  TableChoice::Build(scene, root,
                     {{{"Play100", 100, 200, Calls(lobby, &LobbyManager::Play100, ads)},
                       {"Play500", 500, 1000, Calls(lobby, &LobbyManager::Play500, ads)},
                       {"Play1000", 1000, 2000, Calls(lobby, &LobbyManager::Play1000, ads)},
                       {"Play5000", 5000, 2000, Calls(lobby, &LobbyManager::Play5000, ads)},
                       {"Play20000", 20000, 2000, Calls(lobby, &LobbyManager::Play20000, ads)},
                       {"Play50000", 50000, 2000, Calls(lobby, &LobbyManager::Play50000, ads)}}});
  MenuKit::ErrorField(scene, root, RectSpec::BottomCenter({0, 40}, {900, 50}));
  return root;
}

GameObject& LoadingMenu(Scene& scene) {
  // Sort order 1 and the stretched, fully opaque background put this screen over the table choice.
  GameObject& root = MakeCanvas(scene, {.name = "Loading Canvas", .sortOrder = 1}).GetObject();
  MakeImage(scene, root, {.name = "Background", .rect = RectSpec::Stretch(), .color = {0.03f, 0.16f, 0.11f, 1}});
  MakeText(scene, root,
           {.name = "Heading",
            .rect = RectSpec::TopCenter({0, -110}, {900, 70}),
            .text = "Finding an opponent...",
            .style = {
                .size = 44, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
  Image& avatar = MakeImage(scene, root,
                            {.name = "Opponent",
                             .rect = RectSpec::At({0, 20}, {200, 200}),
                             .picture = MenuKit::Picture(scene, art::GamePictures::AvatarName(0)),
                             .preserveAspect = true});
  MakeImage(
      scene, root,
      {.name = "Bar Track", .rect = RectSpec::At({0, -170}, {720, 44}), .color = {0, 0, 0, 0.6f}, .cornerRadius = 22});
  // 12 units smaller than the track both ways, which leaves a border of 6. Each radius is half its
  // bar's height (22 of 44, 16 of 32), so both have round ends.
  Image& bar = MakeImage(
      scene, root,
      {.name = "Loading Bar", .rect = RectSpec::At({0, -170}, {708, 32}), .color = MenuKit::kGold, .cornerRadius = 16});
  // Starts empty; the bar grows along its length as the fill amount rises from 0. Loading is added
  // to this same object.
  bar.SetFill({.filled = true, .method = FillMethod::Horizontal, .amount = 0.0f});
  auto& loading = bar.GetObject().AddComponent<front::Loading>();
  loading.AvatarImage = RefTo(avatar);
  for (int i = 0; i < art::GamePictures::kAvatarCount; ++i) {
    loading.avatars.push_back(MenuKit::Picture(scene, art::GamePictures::AvatarName(i)));
  }
  root.SetActive(false);
  return root;
}

}  // namespace

void LobbyScene::Build(Scene& scene) {
  GameObject& managers = scene.CreateObject("Lobby Manager");
  auto& lobby = managers.AddComponent<front::LobbyManager>();
  managers.AddComponent<front::NetworkManager>();
  // The variable shares its name with the namespace. That compiles because a name before :: is
  // looked up among namespaces and types, not variables.
  auto& ads = managers.AddComponent<ads::ShowingAds>();
  managers.AddComponent<front::BackKey>();
  GameObject& tables = TableMenu(scene, lobby, ads);
  GameObject& loadingMenu = LoadingMenu(scene);
  // Loading sits below a root that LoadingMenu has already switched off, so the search is told to
  // include inactive objects. The result is used unchecked, so LoadingMenu must keep the component
  // under the root it returns.
  auto* loading = loadingMenu.GetComponentInChildren<front::Loading>(true);
  loading->lobbyMenu = tables.Handle();
  loading->loadingMenu = loadingMenu.Handle();
  MenuKit::Music(scene);
}

}  // namespace scenes

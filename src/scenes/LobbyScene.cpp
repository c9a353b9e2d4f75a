/*
 * Assembles the lobby: one object with the managers, a canvas of table buttons and a second canvas
 * with a loading bar, which starts hidden. Pressing a table calls LobbyManager::Play with its
 * tier, then reads the startLoading flag of the Loading component on the bar to decide whether the
 * banner goes. Build makes the managers first, because the table buttons hold references to them,
 * and ties Loading to both canvases last.
 */
#include "scenes/LobbyScene.hpp"

#include "ads/ShowingAds.hpp"
#include "art/GamePictures.hpp"
#include "flow/SceneNames.hpp"
#include "front/BackKey.hpp"
#include "front/Loading.hpp"
#include "front/LobbyManager.hpp"
#include "front/NetworkManager.hpp"
#include "match/TableTiers.hpp"
#include "platform/App.hpp"
#include "scenes/MenuKit.hpp"
#include "scenes/TableChoice.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

// An online table shows what its lobby's match takes and pays.
TableSpec Table(front::LobbyManager& lobby, ads::ShowingAds& ads, const match::TableTier& table) {
  // Name and demanded come from the table itself, while fee and prize come from the tier that
  // OnlineStakes returns, which need not be the same one.
  const match::TableTier& stakes = match::TableTiers::OnlineStakes(table);
  // The closure keeps the tier by reference, so the tier must outlive the button. Elements of the
  // static kTables do; a copy made in the loop of TableMenu would not.
  return {.name = table.ButtonName(),
          .demanded = table.demanded,
          .fee = stakes.fee,
          .prize = stakes.Prize(),
          .play = [ref = RefTo(lobby), &table, adsRef = RefTo(ads)] {
            front::LobbyManager* alive = ref.Get();
            if (!alive) return;
            // Play has to run before the test below, since startLoading is read for its outcome.
            alive->Play(table);
            // The banner goes with the table choice, not with a refusal.
            const front::Loading* loading = alive->GetScene().FindObjectOfType<front::Loading>();
            ads::ShowingAds* banner = adsRef.Get();
            if (banner && loading && loading->startLoading) banner->HideBanner();
          }};
}

GameObject& TableMenu(Scene& scene, front::LobbyManager& lobby, ads::ShowingAds& ads) {
  GameObject& root = MenuKit::Screen(scene, "ONLINE TABLES", MenuKit::kTitleBelowBar);
  root.SetName("Lobby Canvas");
  MenuKit::BackButton(scene, root, flow::SceneNames::kMain)
      .onClick.AddListener(RefTo(ads), &ads::ShowingAds::HideBanner);
  MenuKit::BalanceBadge(scene, root);
  std::vector<TableSpec> specs;
  for (const match::TableTier& table : match::TableTiers::kTables) specs.push_back(Table(lobby, ads, table));
  TableChoice::Build(scene, root, specs);
  MenuKit::ErrorField(scene, root, RectSpec::BottomCenter({0, 40}, {900, 50}));
  return root;
}

GameObject& LoadingMenu(Scene& scene) {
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
  // The bar is 12 units smaller than its track both ways, which leaves a rim of 6, and it starts
  // empty.
  Image& bar = MakeImage(
      scene, root,
      {.name = "Loading Bar", .rect = RectSpec::At({0, -170}, {708, 32}), .color = MenuKit::kGold, .cornerRadius = 16});
  bar.SetFill({.filled = true, .method = FillMethod::Horizontal, .amount = 0.0f});
  auto& loading = bar.GetObject().AddComponent<front::Loading>();
  loading.AvatarImage = RefTo(avatar);
  // Pushed in index order, so avatars[i] is the picture of avatar i.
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
  auto& ads = managers.AddComponent<ads::ShowingAds>();
  managers.AddComponent<front::BackKey>();
  GameObject& tables = TableMenu(scene, lobby, ads);
  GameObject& loadingMenu = LoadingMenu(scene);
  // The loading canvas is already inactive here, so the search needs the true argument to look
  // into it.
  auto* loading = loadingMenu.GetComponentInChildren<front::Loading>(true);
  loading->lobbyMenu = tables.Handle();
  loading->loadingMenu = loadingMenu.Handle();
  MenuKit::Music(scene);
}

}  // namespace scenes

#include "scenes/AILobbyScene.hpp"

#include <string>

#include "ads/ShowingAds.hpp"
#include "flow/SceneNames.hpp"
#include "front/AILoader.hpp"
#include "front/BackKey.hpp"
#include "platform/App.hpp"
#include "scenes/MenuKit.hpp"
#include "scenes/TableChoice.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

TableSpec Table(front::AILoader& loader, ads::ShowingAds& ads, std::int32_t wage, void (front::AILoader::*load)()) {
  return {.name = "Play" + std::to_string(wage),
          .demanded = wage,
          .prize = 2 * wage,
          .play = [ref = RefTo(loader), adsRef = RefTo(ads), load] {
            front::AILoader* alive = ref.Get();
            if (!alive) return;
            (alive->*load)();
            // The banner goes with the table choice, not with a refusal.
            ads::ShowingAds* banner = adsRef.Get();
            if (banner && alive->GetApp().Scenes().LoadPending()) banner->HideBanner();
          }};
}

}  // namespace

void AILobbyScene::Build(Scene& scene) {
  GameObject& tables = scene.CreateObject("Offline Tables");
  auto& loader = tables.AddComponent<front::AILoader>();
  auto& ads = tables.AddComponent<ads::ShowingAds>();
  tables.AddComponent<front::BackKey>();
  GameObject& root = MenuKit::Screen(scene, "PLAY THE COMPUTER", MenuKit::kTitleBelowBar);
  MenuKit::BackButton(scene, root, flow::SceneNames::kMain)
      .onClick.AddListener(RefTo(ads), &ads::ShowingAds::HideBanner);
  MenuKit::BalanceBadge(scene, root);
  using front::AILoader;
  TableChoice::Build(scene, root,
                     {Table(loader, ads, loader.wages.wage1, &AILoader::LoadAIWage1),
                      Table(loader, ads, loader.wages.wage2, &AILoader::LoadAIWage2),
                      Table(loader, ads, loader.wages.wage3, &AILoader::LoadAIWage3),
                      Table(loader, ads, loader.wages.wage4, &AILoader::LoadAIWage4),
                      Table(loader, ads, loader.wages.wage5, &AILoader::LoadAIWage5),
                      Table(loader, ads, loader.wages.wage6, &AILoader::LoadAIWage6)});
  MenuKit::ErrorField(scene, root, RectSpec::BottomCenter({0, 40}, {900, 50}));
  MenuKit::Music(scene);
}

}  // namespace scenes

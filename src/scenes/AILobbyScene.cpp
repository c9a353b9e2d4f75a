/*
 * Builds the screen where the player picks the computer's level and a table to play it at. The
 * loader, banner, back key and level picker sit together on one object, and the buttons reach them
 * through references that are checked when pressed. A table button asks the loader to start the
 * match, and the banner is hidden once a scene load is really pending. The Back button hides the
 * banner too.
 */
#include "scenes/AILobbyScene.hpp"

#include <string>
#include <vector>

#include "ads/ShowingAds.hpp"
#include "flow/SceneNames.hpp"
#include "front/AILoader.hpp"
#include "front/BackKey.hpp"
#include "front/LevelPicker.hpp"
#include "match/TableTiers.hpp"
#include "platform/App.hpp"
#include "scenes/MenuKit.hpp"
#include "scenes/TableChoice.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

TableSpec Table(front::AILoader& loader, ads::ShowingAds& ads, const match::TableTier& table) {
  return {.name = table.ButtonName(),
          .demanded = table.demanded,
          .fee = table.fee,
          .prize = table.Prize(),
          .play = [ref = RefTo(loader), adsRef = RefTo(ads), &table] {
            // The button holds a reference, not the component, so a press after the loader is gone
            // does nothing.
            front::AILoader* alive = ref.Get();
            if (!alive) return;
            alive->Load(table);
            // The banner goes with the table choice, not with a refusal.
            ads::ShowingAds* banner = adsRef.Get();
            // Load reports nothing back here; a pending scene load is the sign that the table was
            // accepted.
            if (banner && alive->GetApp().Scenes().LoadPending()) banner->HideBanner();
          }};
}

// The computer's level, a row of four buttons under the top bar, above the tables: the top bar's
// middle is where the advertising banner comes down, over the title.
void LevelRow(Scene& scene, GameObject& root, front::LevelPicker& picker) {
  constexpr float kPitch = 170.0f;
  picker.chosenFace = MenuKit::Picture(scene, "ButtonOrange");
  picker.otherFace = MenuKit::Picture(scene, "ButtonGrey");
  for (int i = 0; i < ai::AILevels::kCount; ++i) {
    const ai::AILevel level = *ai::AILevels::FromIndex(i);
    // Centres four buttons: x is -255, -85, 85 and 255. At 156 wide they stand 14 apart. The 1.5
    // is half of the last index and has to change with the number of levels.
    const float x = (static_cast<float>(i) - 1.5f) * kPitch;
    Button& button = MenuKit::Button(scene, root,
                                     {.name = std::string("Level ") + ai::AILevels::Name(level),
                                      .label = ai::AILevels::Name(level),
                                      .rect = RectSpec::TopCenter({x, -110}, {156, 56}),
                                      .face = "ButtonGrey",
                                      .labelSize = 26});
    button.onClick.AddListener([ref = RefTo(picker), level] {
      if (front::LevelPicker* alive = ref.Get()) alive->Choose(level);
    });
    // Slot i must hold the button for level i, and the picker needs a slot for each level.
    picker.buttons[static_cast<std::size_t>(i)] = RefTo(button);
  }
}

}  // namespace

void AILobbyScene::Build(Scene& scene) {
  GameObject& tables = scene.CreateObject("Offline Tables");
  auto& loader = tables.AddComponent<front::AILoader>();
  auto& ads = tables.AddComponent<ads::ShowingAds>();
  tables.AddComponent<front::BackKey>();
  GameObject& root = MenuKit::Screen(scene, "PLAY THE COMPUTER", MenuKit::kTitleInBar);
  // Hiding the banner is an extra listener on the button that the kit has already made.
  MenuKit::BackButton(scene, root, flow::SceneNames::kMain)
      .onClick.AddListener(RefTo(ads), &ads::ShowingAds::HideBanner);
  MenuKit::BalanceBadge(scene, root);
  LevelRow(scene, root, tables.AddComponent<front::LevelPicker>());
  std::vector<TableSpec> specs;
  // The play actions keep a reference to the table entry itself, so this loop must walk the tiers
  // by reference; a copy would be gone by the time a button is pressed.
  for (const match::TableTier& table : match::TableTiers::kTables) specs.push_back(Table(loader, ads, table));
  TableChoice::Build(scene, root, specs);
  MenuKit::ErrorField(scene, root, RectSpec::BottomCenter({0, 40}, {900, 50}));
  MenuKit::Music(scene);
}

}  // namespace scenes

/*
 * Assembles the main menu from MenuKit pieces and gives its buttons their behaviour. Components
 * are added to the buttons or to small objects of their own, and presses reach them through Ref
 * handles. Some links go by tag or name instead of a reference: the avatar picture carries
 * AvatarManager's tag, and the settings canvas and its options layer carry names from
 * PopupsScript. The reward panel's canvas has sort order 5 and the settings canvas 10, so the
 * settings cover an announcement. The reward panel and the options layer start inactive.
 */
#include "scenes/MainScene.hpp"

#include <algorithm>

#include "ads/AdsSecondary.hpp"
#include "ads/Policy.hpp"
#include "ads/ShowingAds.hpp"
#include "art/GamePictures.hpp"
#include "economy/AvatarManager.hpp"
#include "economy/DailyReward.hpp"
#include "economy/WheelLoader.hpp"
#include "flow/SceneNames.hpp"
#include "front/AudioPause.hpp"
#include "front/ButtonScript.hpp"
#include "front/LevelManager.hpp"
#include "front/MainMenuManager.hpp"
#include "front/OfflineModeManager.hpp"
#include "front/PlayerName.hpp"
#include "front/PopupsScript.hpp"
#include "front/ProgressReset.hpp"
#include "front/Quit.hpp"
#include "front/ShowHints.hpp"
#include "front/SoundSwitch.hpp"
#include "front/Tips.hpp"
#include "platform/App.hpp"
#include "scenes/AvatarScene.hpp"
#include "scenes/BonusScene.hpp"
#include "scenes/MenuKit.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

constexpr const char* kPolicyAddress = "https://breakshot.example/privacy";

// Adds a press listener that holds the target as a Ref instead of a raw pointer; the method must
// take no arguments and return nothing.
template <class T>
void Bind(Button& button, T& target, void (T::*method)()) {
  button.onClick.AddListener(RefTo(target), method);
}

// A row of the settings popup: a button whose component keeps its label saying the setting.
template <class T>
void SettingRow(Scene& scene, GameObject& panel, const char* name, const char* label, float y, void (T::*press)()) {
  Button& button = MenuKit::Button(
      scene, panel, {.name = name, .label = label, .rect = RectSpec::At({0, y}, {400, 64}), .face = "ButtonBlue"});
  // T must have a label field that takes a Ref to a Text, and press must be one of its own
  // methods. The lookup below relies on MenuKit::Button giving the button a child called "Text"
  // with a Text component.
  auto& setting = button.GetObject().AddComponent<T>();
  setting.label = RefTo(*button.GetObject().FindChild("Text")->GetComponent<Text>());
  Bind(button, setting, press);
}

// Makes the button open a scene through a LevelManager of its own. The closure captures the name
// by copy: callers pass a const char*, so the string behind the reference is a temporary that is
// gone before anyone presses.
void LoadsScene(Button& button, const std::string& sceneName) {
  auto& loader = button.GetObject().AddComponent<front::LevelManager>();
  button.onClick.AddListener([ref = RefTo(loader), sceneName] {
    if (front::LevelManager* alive = ref.Get()) alive->LoadLevel(sceneName);
  });
}

void PlayerCard(Scene& scene, GameObject& root) {
  GameObject& card = MakeImage(scene, root,
                               {.name = "Player",
                                .rect = RectSpec::Anchored({0, 1}, {16, -12}, {400, 72}),
                                .color = {0, 0, 0, 0.55f},
                                .cornerRadius = 36,
                                .raycastTarget = false})
                         .GetObject();
  GameObject& picture = MakeImage(scene, card,
                                  {.name = "Avatar Picture",
                                   .rect = RectSpec::Anchored({0, 0.5f}, {4, 0}, {64, 64}),
                                   .raycastTarget = false,
                                   .preserveAspect = true})
                            .GetObject();
  // AvatarManager gets no reference to this picture, so the tag is the link between them; the
  // image is made here without a picture.
  picture.SetTag(economy::AvatarManager::kDisplayTag);
  // Shows the chosen avatar in the display when the scene starts.
  auto& avatars = card.AddComponent<economy::AvatarManager>();
  // List position equals avatar index, so the order of this loop must not change.
  for (int i = 0; i < art::GamePictures::kAvatarCount; ++i) {
    avatars.avatars.push_back(MenuKit::Picture(scene, art::GamePictures::AvatarName(i)));
  }
  Text& name = MakeText(scene, card,
                        {.name = "Name",
                         .rect = RectSpec::Anchored({0, 1}, {80, -4}, {310, 40}),
                         .style = {.size = 24, .bold = true, .shadow = true}});
  name.GetObject().AddComponent<front::PlayerName>();
  Text& online = MakeText(scene, card,
                          {.name = "Network Name",
                           .rect = RectSpec::Anchored({0, 0}, {80, 4}, {310, 26}),
                           .style = {.size = 18, .color = {0.7f, 0.9f, 0.8f, 1}}});
  // This component sits on an object of its own and is handed the card's second line, while the
  // first line carries its PlayerName component itself.
  auto& menu = scene.CreateObject("Main Menu").AddComponent<front::MainMenuManager>();
  menu.playerNameUI = RefTo(online);
}

void PlayButtons(Scene& scene, GameObject& root) {
  Button& online = MenuKit::Button(scene, root,
                                   {.name = "Play Online",
                                    .label = "PLAY ONLINE",
                                    .rect = RectSpec::At({-210, 110}, {390, 150}),
                                    .face = "ButtonBlue",
                                    .labelSize = 40});
  Button& offline = MenuKit::Button(scene, root,
                                    {.name = "Play Offline",
                                     .label = "PLAY OFFLINE",
                                     .rect = RectSpec::At({210, 110}, {390, 150}),
                                     .face = "ButtonGreen",
                                     .labelSize = 40});
  // Each play button gets two listeners, the scene change first and the banner request after it.
  // The banner requests of both go to the one ShowingAds on the root.
  LoadsScene(online, flow::SceneNames::kLobby);
  LoadsScene(offline, flow::SceneNames::kAILobby);
  // The table choice screens carry the banner.
  auto& ads = root.AddComponent<ads::ShowingAds>();
  Bind(online, ads, &ads::ShowingAds::RequestBanner);
  Bind(offline, ads, &ads::ShowingAds::RequestBanner);
  auto& gating = scene.CreateObject("Offline Mode").AddComponent<front::OfflineModeManager>();
  // Just the online button is listed here; the offline button is not handed to this component.
  gating.buttonsToDisable = {RefTo(online)};
}

// One button of the reward row, placed at x. Callers step x by 230 from -460 to 460, and a width
// of 214 leaves a gap of 16 between neighbours.
Button& RewardButton(Scene& scene, GameObject& root, const char* name, const char* label, float x, const char* face) {
  return MenuKit::Button(
      scene, root,
      {.name = name, .label = label, .rect = RectSpec::At({x, -70}, {214, 88}), .face = face, .labelSize = 26});
}

// The panel that announces a daily reward for a moment.
GameObject& RewardPanel(Scene& scene, Text*& announcement) {
  // The canvas stays active and the panel inside it is what gets hidden. The caller receives the
  // panel as the result and the text through the reference parameter.
  GameObject& layer = MakeCanvas(scene, {.name = "Reward Canvas", .sortOrder = 5}).GetObject();
  GameObject& panel = MakeImage(scene, layer,
                                {.name = "Reward Panel",
                                 .rect = RectSpec::At({0, 20}, {620, 220}),
                                 .color = MenuKit::kPanel,
                                 .cornerRadius = 24})
                          .GetObject();
  MakeImage(scene, panel,
            {.name = "Coins",
             .rect = RectSpec::TopCenter({0, -20}, {90, 90}),
             .picture = MenuKit::Picture(scene, "CoinStack"),
             .raycastTarget = false,
             .preserveAspect = true});
  announcement = &MakeText(
      scene, panel,
      {.name = "Reward Text",
       .rect = RectSpec::BottomCenter({0, 30}, {580, 60}),
       .style = {
           .size = 34, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
  panel.SetActive(false);
  return panel;
}

void RewardRow(Scene& scene, GameObject& root) {
  // Both DailyReward and WheelLoader get this text as their errorUI, so a message from one takes
  // the place of the other's.
  Text& info = MakeText(
      scene, root,
      {.name = "Reward Info",
       .rect = RectSpec::At({0, -150}, {900, 44}),
       .style = {
           .size = 28, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
  Button& daily = RewardButton(scene, root, "Daily Reward", "Daily Reward", -460, "ButtonOrange");
  auto& reward = daily.GetObject().AddComponent<economy::DailyReward>();
  // RewardPanel sets this pointer, so the dereference for rewardText has to stay after that call.
  Text* announcement = nullptr;
  reward.rewardGO = RewardPanel(scene, announcement).Handle();
  reward.rewardText = RefTo(*announcement);
  reward.errorUI = RefTo(info);
  Bind(daily, reward, &economy::DailyReward::GetDailyReward);
  Button& wheel = RewardButton(scene, root, "Wheel", "Wheel", -230, "ButtonOrange");
  auto& wheelLoader = wheel.GetObject().AddComponent<economy::WheelLoader>();
  wheelLoader.errorUI = RefTo(info);
  Bind(wheel, wheelLoader, &economy::WheelLoader::LoadWheel);
  LoadsScene(RewardButton(scene, root, "Bonus", "Bonus Reel", 0, "ButtonOrange"), BonusScene::kName);
  Button& shop = RewardButton(scene, root, "Cue Shop", "Cue Shop", 230, "ButtonAqua");
  Bind(shop, scene.CreateObject("Buttons").AddComponent<front::ButtonScript>(), &front::ButtonScript::CueShop);
  LoadsScene(RewardButton(scene, root, "Avatar", "Avatar", 460, "ButtonAqua"), AvatarScene::kName);
}

void TipAndExit(Scene& scene, GameObject& root) {
  // On a canvas 1280 units wide the strip runs from 40 to 1080 and the Exit button starts at 1130,
  // so there are 50 units between them to spare for a wider strip.
  GameObject& strip = MakeImage(scene, root,
                                {.name = "Tip Strip",
                                 .rect = RectSpec::BottomCenter({-80, 24}, {1040, 96}),
                                 .color = {0, 0, 0, 0.45f},
                                 .cornerRadius = 20,
                                 .raycastTarget = false})
                          .GetObject();
  Text& tip = MakeText(scene, strip,
                       {.name = "Tip",
                        .rect = RectSpec::Stretch(14),
                        .style = {.size = 26, .align = HorizontalAlign::Center, .wrap = true, .shadow = true}});
  tip.GetObject().AddComponent<front::Tips>();
  Button& exit = MenuKit::Button(
      scene, root,
      {.name = "Exit", .label = "Exit", .rect = RectSpec::Anchored({1, 0}, {-20, 24}, {130, 96}), .face = "ButtonRed"});
  Bind(exit, exit.GetObject().AddComponent<front::Quit>(), &front::Quit::ExitButton);
}

void SettingsPopup(Scene& scene, GameObject& root) {
  auto& popups = scene.CreateObject("Popups").AddComponent<front::PopupsScript>();
  Button& open = MakeButton(scene, root,
                            {.name = "Settings",
                             .rect = RectSpec::Anchored({1, 1}, {-296, -16}, {64, 64}),
                             .picture = MenuKit::Picture(scene, "IconSettings"),
                             .color = Color::White()});
  Bind(open, popups, &front::PopupsScript::SettingsOn);

  // PopupsScript is given no handles in this function. The names it defines for the canvas and the
  // options layer are the link, so both objects must keep them.
  GameObject& global = MakeCanvas(scene, {.name = front::PopupsScript::kCanvasName, .sortOrder = 10}).GetObject();
  GameObject& options =
      MakeImage(scene, global,
                {.name = front::PopupsScript::kOptionsName, .rect = RectSpec::Stretch(), .color = {0, 0, 0, 0.7f}})
          .GetObject();
  GameObject& panel =
      MakeImage(
          scene, options,
          {.name = "Panel", .rect = RectSpec::At({0, 0}, {560, 620}), .color = MenuKit::kPanel, .cornerRadius = 24})
          .GetObject();
  MakeText(scene, panel,
           {.name = "Heading",
            .rect = RectSpec::TopCenter({0, -22}, {400, 60}),
            .text = "Settings",
            .style = {.size = 40, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true}});
  // The five rows sit 80 units apart, from y 170 down to -150, and at 64 tall they leave gaps of
  // 16. The lowest row ends at -182 and the Close button begins at -216, so a sixth row would need
  // a taller panel or closer spacing.
  SettingRow<front::AudioPause>(scene, panel, "Music", front::AudioPause::kOnLabel, 170, &front::AudioPause::StopMusic);
  SettingRow<front::SoundSwitch>(scene, panel, "Sound", front::SoundSwitch::kOnLabel, 90, &front::SoundSwitch::Toggle);
  SettingRow<front::ShowHints>(scene, panel, "Show Hints", front::ShowHints::kLabel, 10, &front::ShowHints::Press);
  Button& policyLink = MenuKit::Button(
      scene, panel,
      {.name = "Policy", .label = "Privacy policy", .rect = RectSpec::At({0, -70}, {400, 64}), .face = "ButtonGrey"});
  auto& policy = policyLink.GetObject().AddComponent<ads::Policy>();
  policy.url = kPolicyAddress;
  Bind(policyLink, policy, &ads::Policy::UrlInfo);
  Button& reset = MenuKit::Button(
      scene, panel,
      {.name = "Reset", .label = "Reset progress", .rect = RectSpec::At({0, -150}, {400, 64}), .face = "ButtonRed"});
  auto& eraser = reset.GetObject().AddComponent<front::ProgressReset>();
  // The Reset button itself erases nothing: it opens a question, and EraseAll runs from that
  // question's Erase button. The question is a child of the canvas and not of the options layer,
  // and it is built later, so it is drawn over the settings panel.
  MenuKit::Shows(reset, MenuKit::Confirmation(scene, global, "Erase every coin, cue and setting and start over?",
                                              "Erase", [ref = RefTo(eraser)] {
                                                if (front::ProgressReset* alive = ref.Get()) alive->EraseAll();
                                              }));
  Button& close = MenuKit::Button(
      scene, panel,
      {.name = "Close", .label = "Close", .rect = RectSpec::BottomCenter({0, 24}, {220, 70}), .face = "ButtonGrey"});
  Bind(close, popups, &front::PopupsScript::SettingsOff);
  // Hides the dimmed layer with the panel in it, while the canvas stays active. It comes last,
  // after the widgets are wired.
  options.SetActive(false);
}

}  // namespace

void MainScene::Build(Scene& scene) {
  // The root canvas comes first because the helpers below hang their widgets on it.
  GameObject& root = MenuKit::Screen(scene, "BREAKSHOT");
  PlayerCard(scene, root);
  MenuKit::BalanceBadge(scene, root);
  PlayButtons(scene, root);
  RewardRow(scene, root);
  TipAndExit(scene, root);
  SettingsPopup(scene, root);
  scene.CreateObject("Second Ads").AddComponent<ads::AdsSecondary>();
  MenuKit::Music(scene);
}

}  // namespace scenes

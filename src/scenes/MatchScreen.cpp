#include "scenes/MatchScreen.hpp"

#include <string>
#include <utility>

#include "front/AudioPause.hpp"
#include "match/BallContrast.hpp"
#include "match/LeaveQuestion.hpp"
#include "match/TurnDisplay.hpp"
#include "match/WinnerScreen.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/MenuKit.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {
constexpr float kFrameWidth = 5.0f;
constexpr float kPanelCorner = 16.0f;
constexpr Color kBannerBack{0.02f, 0.04f, 0.08f, 0.92f};

// A dark pill with one line of text, hidden until the display shows it.
Text& Strip(Scene& scene, GameObject& canvas, const std::string& name, RectSpec rect, Color back, float size) {
  GameObject& strip =
      MakeImage(scene, canvas, {.name = name, .rect = rect, .color = back, .cornerRadius = 14, .raycastTarget = false})
          .GetObject();
  return MakeText(scene, strip,
                  {.name = name + " Text",
                   .rect = RectSpec::Stretch(),
                   .style = {.size = size, .align = HorizontalAlign::Center, .bold = true, .shadow = true}});
}
}  // namespace

Image& MatchScreen::PanelFrame(Scene& scene, GameObject& canvas, const RectSpec& panelRect) {
  RectSpec frame = panelRect;
  frame.size += Vec2(2.0f * kFrameWidth);
  frame.position += Vec2(panelRect.pivot.x < 0.5f ? -kFrameWidth : kFrameWidth, kFrameWidth);
  return MakeImage(scene, canvas,
                   {.name = "Turn Frame",
                    .rect = frame,
                    .color = kLit,
                    .cornerRadius = kPanelCorner + kFrameWidth,
                    .raycastTarget = false});
}

Image& MatchScreen::PanelShade(Scene& scene, GameObject& panel) {
  return MakeImage(scene, panel,
                   {.name = "Turn Shade",
                    .rect = RectSpec::Stretch(),
                    .color = {0.0f, 0.0f, 0.0f, 0.6f},
                    .cornerRadius = kPanelCorner,
                    .raycastTarget = false});
}

match::TurnDisplay& MatchScreen::TurnTexts(Scene& scene, GameObject& canvas, match::Opponent opponent) {
  Text& banner = Strip(scene, canvas, "Turn Banner", RectSpec::TopCenter({0, -196}, {420, 62}), kBannerBack, 34);
  banner.color = kLit;
  Text& foul = Strip(scene, canvas, "Foul Line", RectSpec::TopCenter({0, -268}, {860, 54}), kFoul, 28);
  auto& display = scene.CreateObject("Turn Display").AddComponent<match::TurnDisplay>();
  display.bannerPanel = banner.GetObject().Parent()->Handle();
  display.bannerText = RefTo(banner);
  display.foulPanel = foul.GetObject().Parent()->Handle();
  display.foulText = RefTo(foul);
  display.opponent = std::move(opponent);
  return display;
}

Text& MatchScreen::Pot(Scene& scene, GameObject& canvas) {
  MakeImage(scene, canvas,
            {.name = "Pot",
             .rect = RectSpec::TopCenter({0, -8}, {200, 72}),
             .color = {0.0f, 0.0f, 0.0f, 0.5f},
             .cornerRadius = 14.0f,
             .raycastTarget = false});
  MakeImage(scene, canvas,
            {.name = "Pot Coins",
             .rect = RectSpec::TopCenter({-62, -16}, {56, 56}),
             .picture = MenuKit::Picture(scene, "CoinStack"),
             .raycastTarget = false});
  MakeText(scene, canvas,
           {.name = "Pot Label",
            .rect = RectSpec::TopCenter({30, -12}, {120, 24}),
            .text = "POT",
            .style = {.size = 16, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true}});
  return MakeText(scene, canvas,
                  {.name = "Prize",
                   .rect = RectSpec::TopCenter({30, -36}, {120, 36}),
                   .style = {.size = 28, .align = HorizontalAlign::Center, .bold = true, .shadow = true}});
}

match::WinnerScreen& MatchScreen::Winner(Scene& scene, GameObject& canvas, match::Opponent opponent,
                                         std::function<std::int64_t()> prizeCoins) {
  GameObject& shade =
      MakeImage(scene, canvas, {.name = "Winner Screen", .rect = RectSpec::Stretch(), .color = {0, 0, 0, 0.6f}})
          .GetObject();
  GameObject& card = MakeImage(scene, shade,
                               {.name = "Winner Card",
                                .rect = RectSpec::At({0, 0}, {620, 300}),
                                .color = {0.02f, 0.1f, 0.07f, 1.0f},
                                .cornerRadius = 28})
                         .GetObject();
  Text& title = MakeText(
      scene, card,
      {.name = "Winner Title",
       .rect = RectSpec::TopCenter({0, -40}, {580, 90}),
       .style = {
           .size = 56, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true, .outline = true}});
  Text& reason = MakeText(scene, card,
                          {.name = "Winner Reason",
                           .rect = RectSpec::TopCenter({0, -128}, {580, 44}),
                           .style = {.size = 26, .align = HorizontalAlign::Center, .bold = true, .shadow = true}});
  reason.color = {1.0f, 0.45f, 0.4f, 1.0f};
  MakeImage(scene, card,
            {.name = "Winner Coins",
             .rect = RectSpec::BottomCenter({-190, 40}, {80, 80}),
             .picture = MenuKit::Picture(scene, "CoinStack"),
             .raycastTarget = false});
  Text& prize = MakeText(scene, card,
                         {.name = "Winner Prize",
                          .rect = RectSpec::BottomCenter({40, 50}, {440, 60}),
                          .style = {.size = 38, .align = HorizontalAlign::Center, .bold = true, .shadow = true}});
  auto& screen = scene.CreateObject("Winner").AddComponent<match::WinnerScreen>();
  screen.panel = shade.Handle();
  screen.title = RefTo(title);
  screen.reason = RefTo(reason);
  screen.prize = RefTo(prize);
  screen.opponent = std::move(opponent);
  screen.prizeCoins = std::move(prizeCoins);
  return screen;
}

namespace {
// Beside the pot display, where no table control lies.
Button& RoundButton(Scene& scene, GameObject& canvas, const std::string& icon, Vec2 position) {
  Button& button = MakeButton(scene, canvas,
                              {.name = icon + " Button",
                               .rect = RectSpec::TopCenter(position, {56, 56}),
                               .picture = MenuKit::Picture(scene, "Circle"),
                               .color = {0.16f, 0.3f, 0.55f, 1.0f}});
  MakeImage(scene, button.GetObject(),
            {.name = icon,
             .rect = RectSpec::At({0, 0}, {30, 30}),
             .picture = MenuKit::Picture(scene, icon),
             .raycastTarget = false});
  return button;
}

// An opaque panel over the match with the ball-colour toggle and a close button.
GameObject& SettingsPanel(Scene& scene, GameObject& canvas) {
  GameObject& shade =
      MakeImage(scene, canvas, {.name = "Match Settings", .rect = RectSpec::Stretch(), .color = {0, 0, 0, 0.7f}})
          .GetObject();
  GameObject& panel = MakeImage(scene, shade,
                                {.name = "Panel",
                                 .rect = RectSpec::At({0, 0}, {560, 300}),
                                 .color = {0.02f, 0.1f, 0.07f, 1.0f},
                                 .cornerRadius = 24})
                          .GetObject();
  MakeText(scene, panel,
           {.name = "Title",
            .rect = RectSpec::TopCenter({0, -20}, {500, 50}),
            .text = "Settings",
            .style = {.size = 34, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true}});
  Button& colours = MenuKit::Button(scene, panel,
                                    {.name = "Ball Colours",
                                     .label = "",
                                     .rect = RectSpec::At({0, 10}, {460, 76}),
                                     .face = "ButtonBlue",
                                     .labelSize = 26});
  auto& contrast = colours.GetObject().AddComponent<match::BallContrast>();
  if (auto* label = colours.GetObject().GetComponentInChildren<Text>(true)) contrast.label = RefTo(*label);
  colours.onClick.AddListener(RefTo(contrast), &match::BallContrast::Toggle);
  Button& close = MenuKit::Button(
      scene, panel,
      {.name = "Close", .label = "Close", .rect = RectSpec::BottomCenter({0, 24}, {220, 70}), .face = "ButtonGrey"});
  const Ref<GameObject> handle = shade.Handle();
  close.onClick.AddListener([handle] {
    if (GameObject* alive = handle.Get()) alive->SetActive(false);
  });
  return shade;
}
}  // namespace

void MatchScreen::SideButtons(Scene& scene, GameObject& canvas) {
  Button& music = RoundButton(scene, canvas, "IconMusic", {-142, -16});
  auto& pause = music.GetObject().AddComponent<front::AudioPause>();
  music.onClick.AddListener(RefTo(pause), &front::AudioPause::StopMusic);
  Button& settings = RoundButton(scene, canvas, "IconSettings", {142, -16});
  GameObject& panel = SettingsPanel(scene, canvas);
  MenuKit::Shows(settings, panel);
  panel.SetActive(false);
}

match::LeaveQuestion& MatchScreen::Leave(Scene& scene, GameObject& canvas, std::function<void()> leave,
                                         std::function<bool()> feeTaken) {
  platform::Button& button = MakeButton(scene, canvas,
                                        {.name = "Leave",
                                         .rect = RectSpec::Anchored({1, 0}, {-12, 10}, {130, 46}),
                                         .label = "LEAVE",
                                         .color = {0.62f, 0.16f, 0.16f, 1.0f},
                                         .labelStyle = {.size = 22, .align = HorizontalAlign::Center, .bold = true}});
  GameObject& confirmation =
      MenuKit::Confirmation(scene, canvas, match::LeaveQuestion::kWithFee, "Leave", std::move(leave));
  auto& question = scene.CreateObject("Leave Question").AddComponent<match::LeaveQuestion>();
  question.panel = confirmation.Handle();
  if (GameObject* text = confirmation.FindDescendant("Question")) {
    if (auto* label = text->GetComponent<Text>()) question.question = RefTo(*label);
  }
  question.feeTaken = std::move(feeTaken);
  button.onClick.AddListener(RefTo(question), &match::LeaveQuestion::Ask);
  return question;
}

}  // namespace scenes

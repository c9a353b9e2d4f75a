/*
 * Builds the cue shop: a row of cards, one for each cue, and a question that is asked before a
 * purchase. Cues are numbered from 1, and that number picks the name, price, picture and place of
 * a card. The card's BuyButton component receives the presses and holds the faces and texts it
 * needs to show its state. The question panel is made after the cards and passes its confirmation
 * to the PurchaseQuestion component.
 */
#include "scenes/CueShopScene.hpp"

#include <string>

#include "economy/BuyButton.hpp"
#include "economy/CueShop.hpp"
#include "economy/PurchaseQuestion.hpp"
#include "front/BackKey.hpp"
#include "platform/App.hpp"
#include "scenes/MenuKit.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

constexpr float kCardWidth = 380.0f;
// Leaves a gap of 30 between cards that are 380 wide.
constexpr float kCardPitch = 410.0f;
// Runs in step with CueShopScene::kPrices: the same index gives a cue's name and its price, so a
// new cue needs an entry in both, a picture and a higher BuyButton::kCueCount.
constexpr const char* kCueNames[] = {"Club Classic", "Emerald Pro", "Royal Gold"};

void CueCard(Scene& scene, GameObject& root, int cue) {
  // Cue numbers start at 1 and the arrays at 0, so cue 3 reads entry 2, the price 25000.
  const std::size_t index = static_cast<std::size_t>(cue - 1);
  // Cue 2 stands in the middle: cues 1, 2 and 3 get x = -410, 0 and 410. The 2 is the middle of
  // three cues and would have to move if their number changed.
  const float x = kCardPitch * static_cast<float>(cue - 2);
  GameObject& card = MakeImage(scene, root,
                               {.name = "Cue Card " + std::to_string(cue),
                                .rect = RectSpec::At({x, -40}, {kCardWidth, 440}),
                                .color = {0.02f, 0.1f, 0.07f, 0.85f},
                                .cornerRadius = 24,
                                .raycastTarget = false})
                         .GetObject();
  MakeText(scene, card,
           {.name = "Cue Name",
            .rect = RectSpec::TopCenter({0, -20}, {340, 50}),
            .text = kCueNames[index],
            .style = {.size = 34, .color = MenuKit::kGold, .align = HorizontalAlign::Center, .bold = true}});
  MakeImage(scene, card,
            {.name = "Cue Picture",
             .rect = RectSpec::At({0, 50}, {340, 90}),
             .picture = MenuKit::Picture(scene, "Cue" + std::to_string(cue)),
             .raycastTarget = false,
             .preserveAspect = true});
  MakeImage(scene, card,
            {.name = "Coin",
             .rect = RectSpec::At({-80, -60}, {48, 48}),
             .picture = MenuKit::Picture(scene, "Coin"),
             .raycastTarget = false,
             .preserveAspect = true});
  // Kept in a variable, unlike the other texts of the card, because the buy button needs a
  // reference to it.
  Text& price = MakeText(scene, card,
                         {.name = "Price",
                          .rect = RectSpec::At({30, -60}, {160, 50}),
                          .text = std::to_string(CueShopScene::kPrices[index]),
                          .style = {.size = 34, .color = MenuKit::kGold, .bold = true}});

  // The scene's look for a cue never set: the green "Buy" button.
  Button& button = MenuKit::Button(scene, card,
                                   {.name = "Buy Cue " + std::to_string(cue),
                                    .label = economy::BuyButton::kBuy,
                                    .rect = RectSpec::BottomCenter({0, 30}, {260, 86}),
                                    .face = "ButtonGreen",
                                    .labelSize = 32});
  auto& buy = button.GetObject().AddComponent<economy::BuyButton>();
  // The component keeps the number that starts at 1, not the array index.
  buy.cueId = cue;
  buy.cueName = kCueNames[index];
  // All three faces are handed over now, so the component can change the button's look without
  // asking for pictures itself.
  buy.green = MenuKit::Picture(scene, "ButtonGreen");
  buy.aqua = MenuKit::Picture(scene, "ButtonAqua");
  buy.blue = MenuKit::Picture(scene, "ButtonBlue");
  buy.cuePriceUI = RefTo(price);
  // Presses go to this card's own component, so one handler serves all cards and knows its cue by
  // cueId.
  button.onClick.AddListener(RefTo(buy), &economy::BuyButton::OnButtonPressed);
}

// Over the cards, so the question covers them while it is asked.
void PurchaseQuestion(Scene& scene, GameObject& root) {
  auto& question = scene.CreateObject("Purchase Question").AddComponent<economy::PurchaseQuestion>();
  // The panel is built with an empty question; the text for the chosen cue is filled in through
  // the reference set below.
  GameObject& panel = MenuKit::Confirmation(scene, root, "", "Buy", [ref = RefTo(question)] {
    if (economy::PurchaseQuestion* alive = ref.Get()) alive->Confirm();
  });
  question.panel = panel.Handle();
  // Finds the text by the name the kit gives it. Neither the child nor its Text is checked for
  // null, so that name must stay the same in MenuKit::Confirmation.
  question.question = RefTo(*panel.FindDescendant("Question")->GetComponent<Text>());
}

}  // namespace

void CueShopScene::Build(Scene& scene) {
  GameObject& root = MenuKit::Screen(scene, "CUE SHOP");
  MenuKit::BalanceBadge(scene, root);
  // The shop component must exist before the Back button, whose listener refers to it.
  auto& shop = scene.CreateObject("Cue Shop").AddComponent<economy::CueShop>();
  scene.CreateObject("Back Key").AddComponent<front::BackKey>();
  Button& back = MenuKit::Button(scene, root,
                                 {.name = "Back",
                                  .label = "Back",
                                  .rect = RectSpec::Anchored({0, 1}, {20, -16}, {150, 64}),
                                  .face = "ButtonGrey",
                                  .labelSize = 28});
  back.onClick.AddListener(RefTo(shop), &economy::CueShop::GoBackToLobby);
  // The count comes from BuyButton, while names and prices come from arrays of three, so the count
  // must not go above three.
  for (int cue = 1; cue <= economy::BuyButton::kCueCount; ++cue) CueCard(scene, root, cue);
  PurchaseQuestion(scene, root);
  MakeText(scene, root,
           {.name = "Hint",
            .rect = RectSpec::BottomCenter({0, 14}, {1000, 44}),
            .text = "Buy a cue with your coins, then choose it for your matches.",
            .style = {.size = 26, .align = HorizontalAlign::Center, .shadow = true}});
  MenuKit::Music(scene);
}

}  // namespace scenes

/*
 * Checks house cards and banners as a player meets them, by reading pixels from captured frames
 * and by injecting taps. The HouseCard fixture passes consent and lays a white button over the
 * whole screen, so anything drawn or pressed above it can be told from the menu. Its tests ask the
 * manager for an advertisement and step a frame before looking. The last test leaves the manager
 * out and drives the stage directly.
 */
#include <gtest/gtest.h>

#include "AdsFixture.hpp"
#include "art/HouseAdArt.hpp"
#include "platform/ads/HouseAdCard.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetBuilder.hpp"

namespace {

using ads_testing::AdsFixture;

struct Pixel {
  int r, g, b;
};

Pixel At(const platform::Bitmap& frame, int x, int y) {
  // Pixels lie row by row at four bytes each, with row 0 at the top: in a frame 1280 wide, (10,
  // 10) starts at byte (10 * 1280 + 10) * 4 = 51240. The coordinates are not checked, so they must
  // lie inside the frame.
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 4;
  return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
}

// A device past consent, on a screen with a bright button under where the card will be.
class HouseCard : public ::testing::Test {
 protected:
  void SetUp() override {
    device.StartRun();
    device.Consent()->SetGdprConsentValue(0);
    device.app.Step(testing_support::kFrame);
    // Taken only after the step, because the answer changes the scene and a menu built earlier
    // would belong to the consent scene.
    platform::Scene& scene = device.app.GetScene();
    platform::GameObject& root = platform::ui::MakeCanvas(scene, {.name = "Menu"}).GetObject();
    below = &platform::ui::MakeButton(
        scene, root,
        {.name = "Under", .rect = platform::ui::RectSpec::Stretch(), .color = {1, 1, 1, 1}, .cornerRadius = 0});
    below->onClick.AddListener([this] { ++belowClicks; });
    // Gives the manager's interstitial time to load; a show before that puts up no card.
    testing_support::RunFor(device.app, 1.5);
  }
  // Press and release fall in separate frames. The extra step at the end gives whatever the click
  // set off, such as the card closing, a frame to take effect.
  void Tap(platform::Vec2 at) {
    device.app.GetInput().InjectPointerDown(at);
    device.app.Step(testing_support::kFrame);
    device.app.GetInput().InjectPointerUp(at);
    device.app.Step(testing_support::kFrame);
    device.app.Step(testing_support::kFrame);
  }
  platform::HouseAdCard* Card() { return device.app.GetScene().FindObjectOfType<platform::HouseAdCard>(); }

  AdsFixture device;
  platform::Button* below = nullptr;
  int belowClicks = 0;
};

TEST_F(HouseCard, CoversTheScreenAboveEveryMenu) {
  device.Manager()->ShowInterstitial();
  device.app.Step(testing_support::kFrame);
  ASSERT_NE(Card(), nullptr);
  const platform::Bitmap& frame = device.app.GetRenderer().Capture(device.app.GetScene());
  const Pixel corner = At(frame, 10, 10);
  // The bare white button would add up to 765, so a sum under 300 needs something dark over it.
  EXPECT_LT(corner.r + corner.g + corner.b, 3 * 100) << "the shade dims the white menu behind";
  const Pixel panel = At(frame, frame.width / 2, frame.height / 2 + 180);
  // White has equal channels, so blue above green also rules out the menu showing through.
  EXPECT_GT(panel.b, panel.g) << "the cue shop card's purple face";
}

TEST_F(HouseCard, TapsReachTheCardNotTheMenuAndItsButtonClosesIt) {
  device.Manager()->ShowInterstitial();
  device.app.Step(testing_support::kFrame);
  Tap({640, 360});
  EXPECT_EQ(belowClicks, 0) << "the card takes every press";
  ASSERT_NE(Card(), nullptr);
  platform::Button* close = Card()->CloseButton();
  ASSERT_NE(close, nullptr);
  // The button's place is taken from the layout, so the tap still lands if the card's design moves
  // it.
  const platform::Rect bounds = close->GetObject().GetComponent<platform::RectTransform>()->ScreenBounds();
  Tap(bounds.Center());
  EXPECT_EQ(Card(), nullptr);
  EXPECT_FALSE(device.app.Ads().Stage().CardShowing());
  // The same point as the first tap, so only the missing card can explain the different result.
  Tap({640, 360});
  EXPECT_EQ(belowClicks, 1) << "with the card gone the menu answers again";

  // Showing the first card used up its advertisement, so the replacement needs its own loading
  // time.
  testing_support::RunFor(device.app, 1.5);
  device.Manager()->ShowInterstitial();
  device.app.Step(testing_support::kFrame);
  ASSERT_NE(Card(), nullptr);
  EXPECT_EQ(Card()->Promotion(), art::HouseAdArt::kWheel) << "the next card promotes the other screen";
}

TEST_F(HouseCard, BannerSitsAtTheTopCentre) {
  device.Manager()->RequestBanner();
  device.app.Step(testing_support::kFrame);
  const platform::Bitmap& frame = device.app.GetRenderer().Capture(device.app.GetScene());
  const Pixel top = At(frame, 640, 8);
  const Pixel under = At(frame, 640, 200);
  EXPECT_GT(top.b, top.g) << "the banner's purple strip";
  EXPECT_GT(under.g, 200) << "the menu shows below the banner";
}

// The engine's stage knows nothing of the game: it shows what it is handed, in turn, and a plain
// notice when it has been handed nothing.
TEST(HouseAdStageTest, ShowsThePromotionsItIsHandedInTurnOrAPlainNotice) {
  platform::App app{testing_support::QuietConfig()};
  platform::HouseAdStage& stage = app.Ads().Stage();
  const platform::HousePromotion plain = stage.NextPromotion();
  EXPECT_FALSE(plain.title.empty());
  EXPECT_TRUE(plain.art.empty());
  ASSERT_TRUE(stage.ShowCard(plain, "test"));
  EXPECT_NE(app.GetScene().FindObjectOfType<platform::HouseAdCard>(), nullptr);
  stage.CloseCard();
  app.Step(testing_support::kFrame);

  stage.SetPromotions({{.name = "A", .title = "FIRST"}, {.name = "B", .title = "SECOND"}, {.name = "C"}},
                      {.text = "Line"});
  std::string order;
  // Four draws from three promotions show the wrap back to the first. C has no title and still
  // takes its turn.
  for (int i = 0; i < 4; ++i) order += stage.NextPromotion().name;
  EXPECT_EQ(order, "ABCA");
  ASSERT_TRUE(stage.ShowCard({.name = "B", .title = "SECOND"}, "test"));
  const platform::HouseAdCard* card = app.GetScene().FindObjectOfType<platform::HouseAdCard>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Promotion(), "B");
  const platform::GameObject* title = card->GetObject().FindDescendant("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<platform::Text>()->GetText(), "SECOND");
  // The same notice was accepted on an empty screen above, so it is the open card that causes the
  // refusal.
  EXPECT_FALSE(stage.ShowCard(plain, "test")) << "one card at a time";
}

}  // namespace

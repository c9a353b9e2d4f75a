/*
 * Runs the ad components on a test device and checks what its ad services recorded: the requests
 * made, the cards put up and the banner. Most tests begin with Answered, which leaves one
 * interstitial request in the log, so the counts expected later include that one. Tests then let
 * time pass with Step and RunFor, because a requested ad becomes showable only after a delay. Both
 * services put their cards on the same stage, which holds one card at a time.
 */
#include <gtest/gtest.h>

#include "AdsFixture.hpp"
#include "ads/AdsSecondary.hpp"
#include "ads/InterstitialMoment.hpp"
#include "ads/Policy.hpp"
#include "ads/ShowingAds.hpp"

namespace {

using ads_testing::AdsFixture;
using platform::AdFormat;

// A run whose consent was answered with `choice` and whose manager has started.
AdsFixture& Answered(AdsFixture& device, int choice) {
  device.StartRun();
  device.Consent()->SetGdprConsentValue(choice);
  // After these two frames the manager has started and made its first interstitial request; the
  // tests below count on that request being in the log.
  device.app.Step(testing_support::kFrame);
  device.app.Step(testing_support::kFrame);
  return device;
}

// Refers to the service's own growing log, so back() is the newest request at the moment of the
// call.
const std::vector<platform::AdRequestRecord>& Requests(AdsFixture& device) {
  return device.app.Ads().House().Requests();
}

// Whatever the consent answer, no request claims a gender, a birth date or an audience: the game
// knows none of them about its player.
TEST(AdsManager, EveryRequestCarriesTheListedValuesAndNothingAboutThePlayer) {
  // The stored choice should alter the npa extra and nothing else, so the same expectations run
  // for both answers.
  for (const int choice : {ads::GDPRConsent::kNonPersonalised, ads::GDPRConsent::kPersonalised}) {
    AdsFixture device;
    Answered(device, choice);
    device.Manager()->RequestBanner();
    // One interstitial from the start plus the banner just asked for. The assertion stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(Requests(device).size(), 2u);
    for (const platform::AdRequestRecord& record : Requests(device)) {
      const platform::AdRequest& request = record.request;
      ASSERT_EQ(request.testDevices.size(), 2u);
      EXPECT_EQ(request.testDevices[0], platform::AdRequest::kEmulatorTestDevice);
      EXPECT_EQ(request.testDevices[1].size(), 32u);
      // npos means that no character falls outside the set, so the id is made up entirely of
      // upper-case hex digits.
      EXPECT_EQ(request.testDevices[1].find_first_not_of("0123456789ABCDEF"), std::string::npos);
      EXPECT_EQ(request.keywords, std::vector<std::string>{"game"});
      EXPECT_EQ(request.gender, platform::AdGender::Unknown);
      EXPECT_EQ(request.birthday, std::nullopt);
      // An empty optional means that nothing is said about the audience, which differs from an
      // explicit false.
      EXPECT_EQ(request.childDirected, std::nullopt);
      ASSERT_EQ(request.extras.size(), 2u);
      EXPECT_EQ(request.extras[0], (std::pair<std::string, std::string>{"color_bg", "9B30FF"}));
      EXPECT_EQ(request.extras[1], (std::pair<std::string, std::string>{"npa", std::to_string(choice)}));
    }
    EXPECT_EQ(Requests(device)[0].format, AdFormat::Interstitial);
    EXPECT_EQ(Requests(device)[1].format, AdFormat::Banner);
  }
}

TEST(AdsManager, NpaFollowsTheStoredAnswer) {
  AdsFixture device;
  Answered(device, ads::GDPRConsent::kPersonalised);
  EXPECT_EQ(Requests(device).back().request.Extra("npa"), "0");
  // Writes the key straight to the store, past the consent object, so the next request shows 1
  // only if the value is read anew for each request.
  device.app.Store().SetInt("GDPRConsent", 1);
  device.Manager()->RequestInterstitial();
  EXPECT_EQ(Requests(device).back().request.Extra("npa"), "1");
  // The last request carried 1, so getting 0 after the wipe also proves that the earlier answer is
  // not remembered outside the store.
  device.app.Store().DeleteAll();
  device.Manager()->RequestInterstitial();
  EXPECT_EQ(Requests(device).back().request.Extra("npa"), "0") << "absent key reads as 0";
}

TEST(AdsManager, StartSetsUpTheServiceAndLoadsAnInterstitial) {
  AdsFixture device;
  Answered(device, 0);
  EXPECT_TRUE(device.app.Ads().House().PausesOnBackground());
  EXPECT_EQ(device.app.Ads().House().AppId(), device.Manager()->androidAppId);
  ASSERT_NE(device.Manager()->interstitial, nullptr);
  EXPECT_FALSE(device.Manager()->interstitial->IsLoaded()) << "still loading right after the request";
  // The load takes some time but no more than about 1.1 seconds; tests that need a ready
  // interstitial run for 1.5 seconds or longer.
  testing_support::RunFor(device.app, 1.1);
  EXPECT_TRUE(device.Manager()->interstitial->IsLoaded());
}

TEST(AdsManager, ShowingBeforeTheLoadLogsAndRestartsTheRequest) {
  AdsFixture device;
  Answered(device, 0);
  device.Manager()->ShowInterstitial();
  EXPECT_TRUE(device.app.GetLog().Contains("Interstitial is not ready yet"));
  EXPECT_FALSE(device.app.Ads().Stage().CardShowing());
  // The request from the start plus the one that the failed show made in its place.
  EXPECT_EQ(Requests(device).size(), 2u);
}

TEST(AdsManager, TwoShowsInQuickSuccessionPutUpOneCardAndLeaveOneLoad) {
  AdsFixture device;
  Answered(device, 0);
  // Long enough for the first interstitial to finish loading, so the first show below succeeds.
  testing_support::RunFor(device.app, 1.5);
  device.Manager()->ShowInterstitial();
  device.Manager()->ShowInterstitial();
  EXPECT_EQ(device.app.Ads().Stage().CardsShown(), 1);
  // One request from the start and one for each show: the first show uses up the loaded ad and
  // asks for another, and the second finds that one still loading and asks again.
  EXPECT_EQ(Requests(device).size(), 3u);
  EXPECT_FALSE(device.Manager()->interstitial->IsLoaded());
}

TEST(AdsManager, TheCardStaysAcrossSceneChangesUntilClosed) {
  AdsFixture device;
  Answered(device, 0);
  testing_support::RunFor(device.app, 1.5);
  device.Manager()->ShowInterstitial();
  device.app.StartScene(ads_testing::kNextScene);
  device.app.Step(testing_support::kFrame);
  // GetScene is called afresh, so the card is looked for in the scene that is current after the
  // change and must have outlived the one it was shown in.
  EXPECT_NE(device.app.GetScene().Find(platform::HouseAdStage::kCardName), nullptr);
  device.app.Ads().Stage().CloseCard();
  device.app.Step(testing_support::kFrame);
  EXPECT_EQ(device.app.GetScene().Find(platform::HouseAdStage::kCardName), nullptr);
}

TEST(AdsManager, ControlsRequestAndHideTheBanner) {
  AdsFixture device;
  Answered(device, 0);
  // No frame is stepped after adding the component, so its calls have to work before it has seen
  // an update.
  auto& controls = device.app.GetScene().CreateObject("Ad Controls").AddComponent<ads::ShowingAds>();
  controls.RequestBanner();
  EXPECT_TRUE(device.app.Ads().Stage().BannerShowing());
  controls.RequestBanner();
  EXPECT_TRUE(device.app.Ads().Stage().BannerShowing()) << "a replaced banner still shows";
  controls.HideBanner();
  EXPECT_FALSE(device.app.Ads().Stage().BannerShowing());
}

TEST(AdsManager, ControlsBeforeConsentDoNothing) {
  AdsFixture device;
  // Answered is left out on purpose: the run has started but no consent value was given, and both
  // calls must return without leaving a request behind.
  device.StartRun();
  auto& controls = device.app.GetScene().CreateObject("Ad Controls").AddComponent<ads::ShowingAds>();
  controls.RequestBanner();
  controls.ShowInterstitial();
  EXPECT_TRUE(Requests(device).empty());
}

TEST(SecondService, CachesOnSceneStartAndShowsAtTheHomeScreen) {
  AdsFixture device;
  Answered(device, 0);
  device.app.GetScene().CreateObject("Second Ads").AddComponent<ads::AdsSecondary>();
  // The cache call is made when the component starts, which takes a frame after it is added.
  device.app.Step(testing_support::kFrame);
  // A reference to the live log: calls.back() further down sees entries added after this line.
  const auto& calls = device.app.Ads().HouseSecond().Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, platform::SecondAdCall::Kind::Cache);
  EXPECT_EQ(calls[0].location, platform::AdLocation::kDefault);

  ads::AdsSecondary::showInterstitial(device.app);
  // A refused show is still recorded, with shown left false, so the log tells "asked and refused"
  // from "never asked".
  EXPECT_FALSE(calls.back().shown) << "nothing cached yet";
  testing_support::RunFor(device.app, 2.0);
  ads::AdsSecondary::showInterstitial(device.app);
  EXPECT_EQ(calls.back().location, platform::AdLocation::kHomeScreen);
  EXPECT_TRUE(calls.back().shown);
}

TEST(SecondService, AMomentAsksBothServicesAndShowsOneCardAtATime) {
  AdsFixture device;
  Answered(device, 0);
  device.app.GetScene().CreateObject("Second Ads").AddComponent<ads::AdsSecondary>();
  // Gives both services time to have an ad ready, so the second one's refusal below comes from the
  // occupied screen and not from an empty cache.
  testing_support::RunFor(device.app, 2.0);
  ads::InterstitialMoment::Show(device.app);
  EXPECT_EQ(device.app.Ads().Stage().CardsShown(), 1);
  EXPECT_EQ(Requests(device).size(), 2u) << "the first service was asked and requested anew";
  const auto& calls = device.app.Ads().HouseSecond().Calls();
  EXPECT_EQ(calls.back().kind, platform::SecondAdCall::Kind::Show);
  EXPECT_FALSE(calls.back().shown);
  device.app.Ads().Stage().CloseCard();
  // No time has run since the refusal, so the card shown now must be the one cached before it; a
  // refused show does not use up the cache.
  ads::AdsSecondary::showInterstitial(device.app);
  EXPECT_TRUE(calls.back().shown) << "its cached card waited for the screen to clear";
}

TEST(Policy, OpensOnlyAWebAddress) {
  AdsFixture device;
  device.StartRun();
  auto& policy = device.app.GetScene().CreateObject("Policy").AddComponent<ads::Policy>();
  policy.UrlInfo();
  EXPECT_TRUE(device.app.Web().Opened().empty()) << "the default blank address is refused";
  policy.url = "https://breakshot.example/privacy";
  policy.UrlInfo();
  // Comparing the whole list also shows that the refused call left no entry.
  EXPECT_EQ(device.app.Web().Opened(), std::vector<std::string>{"https://breakshot.example/privacy"});
}

}  // namespace

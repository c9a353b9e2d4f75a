/*
 * Follows the consent scene through a first run, an answer, a second run and a forced reset. The
 * tests watch three things: the stored keys, the current scene, and whether the manager exists,
 * which it does only after an answer.
 */
#include <gtest/gtest.h>

#include "AdsFixture.hpp"

namespace {

using ads::GDPRConsent;
using ads_testing::AdsFixture;

TEST(Consent, FreshInstallShowsTheQuestionAndWaits) {
  AdsFixture device;
  device.StartRun();
  testing_support::RunFor(device.app, 3.0);
  EXPECT_EQ(device.Current(), ads_testing::kConsentScene);
  ASSERT_NE(device.Menu(), nullptr);
  EXPECT_TRUE(device.Menu()->ActiveSelf());
  EXPECT_EQ(device.Manager(), nullptr);
}

TEST(Consent, AChoiceIsStoredCreatesTheManagerAndMovesOn) {
  AdsFixture device;
  device.StartRun();
  device.Consent()->SetGdprConsentValue(GDPRConsent::kNonPersonalised);
  device.app.Step(testing_support::kFrame);
  EXPECT_EQ(device.app.Store().GetInt("GDPR"), 3);
  EXPECT_EQ(device.app.Store().GetInt("GDPRConsent"), 1);
  EXPECT_EQ(device.Current(), ads_testing::kNextScene);
  EXPECT_NE(device.Manager(), nullptr) << "the manager survives the scene change";
}

TEST(Consent, IsAskedOncePerInstallAndOneManagerServesTheRun) {
  AdsFixture device;
  device.StartRun();
  device.Consent()->SetGdprConsentValue(GDPRConsent::kPersonalised);
  device.app.Step(testing_support::kFrame);
  ads::AdsManager* first = device.Manager();

  // The same app is started again, so its store and the manager from the first run are still
  // there.
  device.StartRun();
  device.app.Step(testing_support::kFrame);
  EXPECT_EQ(device.Current(), ads_testing::kNextScene) << "answered: the scene passes straight on";
  EXPECT_EQ(device.Manager(), first);
  EXPECT_EQ(device.app.GetScene().FindObjectsOfType<ads::AdsManager>().size(), 1u);
}

TEST(Consent, ResetSettingErasesTheStoreAndAsksAgain) {
  AdsFixture device(/*resetAll=*/true);
  // A stored 3 is what an answer leaves behind, so the menu can only appear if the store is erased
  // before it is read. The coins show that unrelated keys go as well.
  device.app.Store().SetInt("GDPR", 3);
  device.app.Store().SetInt("COINS", 1200);
  device.StartRun();
  EXPECT_EQ(device.app.Store().GetInt("COINS"), 0);
  EXPECT_EQ(device.Current(), ads_testing::kConsentScene);
  EXPECT_TRUE(device.Menu()->ActiveSelf());
}

}  // namespace

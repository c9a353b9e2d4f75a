/*
 * Keeps one interstitial and one banner for the app, reached through a reference held in the app's
 * context. Awake publishes the component there and keeps its object across scene loads; Start then
 * sets up the advertising service and asks for the first interstitial. Both kinds of ad are loaded
 * with a request built afresh by CreateAdRequest.
 */
#include "ads/AdsManager.hpp"

#include <string>

#include "platform/App.hpp"

namespace ads {

namespace {
struct SharedAdsManager {
  platform::Ref<AdsManager> instance;
};
}  // namespace

AdsManager* AdsManager::Instance(platform::App& app) { return app.Context().Get<SharedAdsManager>().instance.Get(); }

void AdsManager::Awake() {
  GetApp().Context().Get<SharedAdsManager>().instance = platform::RefTo(*this);
  GetScene().KeepAcrossLoads(GetObject());
}

void AdsManager::Start() {
  Service().SetPauseOnBackground(true);
  // Must precede the request below, which already creates and loads an ad on this service.
  Service().Initialize(androidAppId);
  RequestInterstitial();
}

void AdsManager::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  interstitial = Service().CreateInterstitial(androidInterstitialId);
  interstitial->LoadAd(CreateAdRequest());
}

void AdsManager::RequestBanner() {
  if (bannerView) bannerView->Destroy();
  bannerView = Service().CreateBanner(androidBannerId, platform::AdSize::Banner(), platform::AdPosition::Top);
  bannerView->LoadAd(CreateAdRequest());
}

platform::AdRequest AdsManager::CreateAdRequest() {
  platform::AdRequest request;
  request.testDevices = {platform::AdRequest::kEmulatorTestDevice, testDeviceId};
  request.keywords = {"game"};
  // The game knows nobody's gender, age or whether a child plays: it declares none of them.
  request.extras.emplace_back("color_bg", "9B30FF");
  // Read from the store for each request, so a changed answer counts from the next one: 0 allows
  // personalised advertising, 1 asks for non-personalised.
  request.extras.emplace_back("npa", std::to_string(GetApp().Store().GetInt(kConsentValueKey)));
  return request;
}

void AdsManager::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else {
    GetLog().Info(kNotReadyLine);
  }
  RequestInterstitial();
}

void AdsManager::HideBanner() {
  // The banner is hidden but kept; RequestBanner is what destroys it and makes another.
  if (bannerView) bannerView->Hide();
}

platform::AdService& AdsManager::Service() { return GetApp().Ads().First(); }

}  // namespace ads

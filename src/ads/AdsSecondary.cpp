/*
 * Caches an interstitial for the default location at scene start and shows one for the home screen
 * on request.
 */
#include "ads/AdsSecondary.hpp"

#include "platform/App.hpp"

namespace ads {

void AdsSecondary::Start() { GetApp().Ads().Second().CacheInterstitial(platform::AdLocation::kDefault); }

void AdsSecondary::showInterstitial(platform::App& app) {
  app.Ads().Second().ShowInterstitial(platform::AdLocation::kHomeScreen);
}

}  // namespace ads

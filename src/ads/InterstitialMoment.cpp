/*
 * Goes through the shared manager only if one exists; the second service is called through a
 * static function, so it needs no such check.
 */
#include "ads/InterstitialMoment.hpp"

#include "ads/AdsManager.hpp"
#include "ads/AdsSecondary.hpp"

namespace ads {

void InterstitialMoment::Show(platform::App& app) {
  if (AdsManager* manager = AdsManager::Instance(app)) manager->ShowInterstitial();
  AdsSecondary::showInterstitial(app);
}

}  // namespace ads

/*
 * Each handler looks the shared manager up again at every press instead of keeping a pointer, so a
 * control starts to work as soon as the manager exists.
 */
#include "ads/ShowingAds.hpp"

#include "ads/AdsManager.hpp"

namespace ads {

void ShowingAds::RequestBanner() {
  if (AdsManager* manager = AdsManager::Instance(GetApp())) manager->RequestBanner();
}

void ShowingAds::RequestInterstitial() {
  if (AdsManager* manager = AdsManager::Instance(GetApp())) manager->RequestInterstitial();
}

void ShowingAds::ShowInterstitial() {
  if (AdsManager* manager = AdsManager::Instance(GetApp())) manager->ShowInterstitial();
}

void ShowingAds::HideBanner() {
  if (AdsManager* manager = AdsManager::Instance(GetApp())) manager->HideBanner();
}

}  // namespace ads

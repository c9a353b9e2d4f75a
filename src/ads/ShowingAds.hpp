#pragma once
// Forwards a control's press to the shared AdsManager; does nothing before it exists.
#include "platform/core/Component.hpp"

namespace ads {

class ShowingAds : public platform::Component {
 public:
  void RequestBanner();
  void RequestInterstitial();
  void ShowInterstitial();
  void HideBanner();
};

}  // namespace ads

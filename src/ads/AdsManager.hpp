#pragma once
// Advertising and consent. AdsManager wraps the first advertising service for the whole run: one
// shared instance, created after the consent question, keeps the current interstitial and banner.
#include <memory>
#include <string>

#include "platform/ads/AdService.hpp"
#include "platform/core/Component.hpp"

namespace platform {
class App;
}

namespace ads {

class AdsManager : public platform::Component {
 public:
  // The stored consent answer, sent with every request as the non-personalised value.
  static constexpr const char* kConsentValueKey = "GDPRConsent";
  static constexpr const char* kNotReadyLine = "Interstitial is not ready yet";

  // The shared manager of this device, or null before consent has been answered in this run.
  static AdsManager* Instance(platform::App& app);

  void Awake() override;
  void Start() override;

  void RequestInterstitial();
  void RequestBanner();
  platform::AdRequest CreateAdRequest();
  void ShowInterstitial();
  void HideBanner();

  // Settings of the manager's template.
  std::string androidAppId = "house-app-breakshot";
  std::string androidBannerId = "house-banner-main";
  std::string androidInterstitialId = "house-interstitial-main";
  // The one further test device besides the emulator.
  std::string testDeviceId = "3F6B2A9C41D07E58B2C9A1F04D6E8B73";

  std::unique_ptr<platform::BannerView> bannerView;
  std::unique_ptr<platform::InterstitialAd> interstitial;

 private:
  platform::AdService& Service();
};

}  // namespace ads

#pragma once
// The first advertising service as the game drives it: interstitials and banners loaded with a
// request. The built-in house provider (HouseAdService) stands in for the real service.
#include <memory>
#include <string>

#include "platform/ads/AdRequest.hpp"

namespace platform {

enum class AdPosition { Top, Bottom };

struct AdSize {
  int width = 320;
  int height = 50;
  // The service's standard banner.
  static constexpr AdSize Banner() { return {}; }
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the advertisement if it has loaded; an interstitial is shown at most once.
  virtual void Show() = 0;
  // Cancels a load in progress and takes the advertisement off screen.
  virtual void Destroy() = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  // Loads and, once loaded, shows the banner.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void SetPauseOnBackground(bool pause) = 0;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
};

}  // namespace platform

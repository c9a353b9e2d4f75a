#pragma once
// The first advertising service answered by an ad network's SDK through a link (AdNetworkLink):
// the same interface the house provider implements, so the game cannot tell which one it has.
#include <memory>
#include <string>

#include "platform/ads/AdNetworkLink.hpp"
#include "platform/ads/AdService.hpp"

namespace platform {

class NetworkAdService : public AdService {
 public:
  explicit NetworkAdService(std::unique_ptr<AdNetworkLink> link) : link(std::move(link)) {}

  void SetPauseOnBackground(bool pause) override { link->SetPauseOnBackground(pause); }
  void Initialize(const std::string& appId) override { link->Initialize(appId); }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;

  static AdNetworkLink::RequestFields Fields(const AdRequest& request);

 private:
  std::unique_ptr<AdNetworkLink> link;
};

}  // namespace platform

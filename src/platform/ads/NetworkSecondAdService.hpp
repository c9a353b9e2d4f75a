#pragma once
// The second advertising service answered by an ad network's SDK through a link: interstitials
// cached and shown by named location, as the house provider does them.
#include <memory>
#include <string>

#include "platform/ads/AdNetworkLink.hpp"
#include "platform/ads/SecondAdService.hpp"

namespace platform {

class NetworkSecondAdService : public SecondAdService {
 public:
  explicit NetworkSecondAdService(std::unique_ptr<AdNetworkLink> link) : link(std::move(link)) {}

  void CacheInterstitial(std::string_view location) override { link->Cache(std::string(location)); }
  bool HasInterstitial(std::string_view location) const override { return link->HasCached(std::string(location)); }
  void ShowInterstitial(std::string_view location) override;

 private:
  std::unique_ptr<AdNetworkLink> link;
};

}  // namespace platform

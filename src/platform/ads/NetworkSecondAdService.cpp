/*
 * Shows an interstitial only if the link has one cached for that location; otherwise nothing
 * happens.
 */
#include "platform/ads/NetworkSecondAdService.hpp"

namespace platform {

void NetworkSecondAdService::ShowInterstitial(std::string_view location) {
  const std::string name(location);
  if (link->HasCached(name)) link->ShowCached(name);
}

}  // namespace platform

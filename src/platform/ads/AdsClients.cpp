/*
 * Chooses, for each of the two advertising services, between a plugged-in network and the built-in
 * house provider.
 */
#include "platform/ads/AdsClients.hpp"

#include "platform/ads/AndroidAdNetworks.hpp"
#include "platform/ads/NetworkAdService.hpp"
#include "platform/ads/NetworkSecondAdService.hpp"

namespace platform {

AdsClients::AdsClients(Scene& scene, const Clock& clock, Log& log)
    : stage(scene, log), house(stage, clock, log), houseSecond(stage, clock, log) {
  // A setting that yields no link leaves its house provider in charge.
  UseNetworks(AndroidAdNetworks::Open(AndroidAdNetworks::kFirstSetting, log),
              AndroidAdNetworks::Open(AndroidAdNetworks::kSecondSetting, log));
}

AdsClients::~AdsClients() = default;

AdService& AdsClients::First() { return network ? *network : static_cast<AdService&>(house); }

SecondAdService& AdsClients::Second() {
  return secondNetwork ? *secondNetwork : static_cast<SecondAdService&>(houseSecond);
}

void AdsClients::UseNetworks(std::unique_ptr<AdNetworkLink> first, std::unique_ptr<AdNetworkLink> second) {
  // A null link keeps whatever was set earlier. A new one destroys the service it replaces, so
  // references obtained from First or Second before must not be kept.
  if (first) network = std::make_unique<NetworkAdService>(std::move(first));
  if (second) secondNetwork = std::make_unique<NetworkSecondAdService>(std::move(second));
}

}  // namespace platform

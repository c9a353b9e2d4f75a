#pragma once
// The two advertising-service clients of one device. The game reaches them through the service
// interfaces; the built-in house providers answer unless an ad network's SDK is plugged in
// (UseNetworks; on Android when a setting names one, see AndroidAdNetworks).
#include <memory>

#include "platform/ads/AdNetworkLink.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/ads/HouseAdService.hpp"
#include "platform/ads/HouseAdStage.hpp"
#include "platform/ads/HouseSecondAdService.hpp"
#include "platform/ads/SecondAdService.hpp"

namespace platform {

class Clock;
class Log;
class Scene;

class AdsClients {
 public:
  // The scene is only used once advertisements are shown, so it may be built after this.
  AdsClients(Scene& scene, const Clock& clock, Log& log);
  AdsClients(const AdsClients&) = delete;
  AdsClients& operator=(const AdsClients&) = delete;
  ~AdsClients();

  AdService& First();
  SecondAdService& Second();
  // Hands either service to a network (a null link leaves that one to the house provider).
  void UseNetworks(std::unique_ptr<AdNetworkLink> first, std::unique_ptr<AdNetworkLink> second);

  // The house providers, for tests and the debug overlay.
  HouseAdService& House() { return house; }
  HouseSecondAdService& HouseSecond() { return houseSecond; }
  HouseAdStage& Stage() { return stage; }

 private:
  HouseAdStage stage;
  HouseAdService house;
  HouseSecondAdService houseSecond;
  std::unique_ptr<AdService> network;
  std::unique_ptr<SecondAdService> secondNetwork;
};

}  // namespace platform

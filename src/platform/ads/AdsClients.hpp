#pragma once
// The two advertising-service clients of one device. The game reaches them through the service
// interfaces; the built-in house providers answer until a real client is plugged in.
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
  AdsClients(Scene& scene, const Clock& clock, Log& log)
      : stage(scene, log), house(stage, clock, log), houseSecond(stage, clock, log) {}
  AdsClients(const AdsClients&) = delete;
  AdsClients& operator=(const AdsClients&) = delete;

  AdService& First() { return house; }
  SecondAdService& Second() { return houseSecond; }

  // The house providers, for tests and the debug overlay.
  HouseAdService& House() { return house; }
  HouseSecondAdService& HouseSecond() { return houseSecond; }
  HouseAdStage& Stage() { return stage; }

 private:
  HouseAdStage stage;
  HouseAdService house;
  HouseSecondAdService houseSecond;
};

}  // namespace platform

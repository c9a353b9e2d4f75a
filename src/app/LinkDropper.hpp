#pragma once
// The drop option (--drop-link RATE): in a running online match, cuts this device's link at random
// moments, RATE times a minute on average, each time keeping the service out of reach for a
// while drawn between kShortestOutage seconds and kLongestOutageOfGrace times what is left of the
// seat's grace, so some cuts come back within the grace and some past it.
#include <cstdint>
#include <random>

#include "platform/core/Component.hpp"

namespace platform {
class App;
}

namespace app {

class LinkDropper : public platform::Component {
 public:
  static constexpr double kShortestOutage = 0.5;
  static constexpr double kLongestOutageOfGrace = 1.5;

  // Every "Game" of this device gets one from now on.
  static void Install(platform::App& app, double cutsPerMinute, std::uint64_t seed);

  void Update() override;

  double cutsPerMinute = 0.0;
  std::mt19937_64 random;
};

}  // namespace app

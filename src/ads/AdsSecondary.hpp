#pragma once
// The second advertising service: a scene holding this component caches an interstitial when it
// starts; showInterstitial asks for one at the home-screen location, from anywhere.
#include "platform/core/Component.hpp"

namespace platform {
class App;
}

namespace ads {

class AdsSecondary : public platform::Component {
 public:
  void Start() override;
  static void showInterstitial(platform::App& app);
};

}  // namespace ads

#pragma once
// Ad networks' SDKs on Android. A setting (an environment value the activity sets from the app's
// build settings) names the network's adapter; when the app carries it, the game's advertising
// service goes to it through JNI (com.breakshot.game.AdNetworkBridge in android/) instead of the
// house provider. Anywhere else, or with no network named, there is none and the house
// providers answer.
#include <memory>

#include "platform/ads/AdNetworkLink.hpp"

namespace platform {

class Log;

class AndroidAdNetworks {
 public:
  static constexpr const char* kFirstSetting = "BREAKSHOT_AD_NETWORK";
  static constexpr const char* kSecondSetting = "BREAKSHOT_SECOND_AD_NETWORK";

  // The link to the network the setting names, or none.
  static std::unique_ptr<AdNetworkLink> Open(const char* setting, Log& log);
};

}  // namespace platform

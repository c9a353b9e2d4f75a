#pragma once
// The second advertising service as the game drives it: interstitials cached and shown by named
// location. The built-in house provider (HouseSecondAdService) stands in for the real service.
#include <string_view>

namespace platform {

struct AdLocation {
  static constexpr const char* kDefault = "Default";
  static constexpr const char* kHomeScreen = "Home Screen";
};

class SecondAdService {
 public:
  virtual ~SecondAdService() = default;
  virtual void CacheInterstitial(std::string_view location) = 0;
  virtual bool HasInterstitial(std::string_view location) const = 0;
  virtual void ShowInterstitial(std::string_view location) = 0;
};

}  // namespace platform

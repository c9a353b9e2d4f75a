/*
 * Imitates a caching ad service with one ready time shared by all locations. That time is unset
 * until the first cache or show request, and is then replaced after each card that appears.
 */
#include "platform/ads/HouseSecondAdService.hpp"

#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"

namespace platform {

void HouseSecondAdService::CacheInterstitial(std::string_view location) {
  calls.push_back({SecondAdCall::Kind::Cache, std::string(location)});
  // A set time means one is already loading or ready, so asking again doesn't delay it.
  if (!readyAtNs) StartCaching();
}

bool HouseSecondAdService::HasInterstitial(std::string_view) const { return readyAtNs && clock.NowNs() >= *readyAtNs; }

void HouseSecondAdService::ShowInterstitial(std::string_view location) {
  SecondAdCall call{SecondAdCall::Kind::Show, std::string(location)};
  if (!HasInterstitial(location)) {
    log.Info("house ads (second): no interstitial cached for " + call.location);
    // A show with nothing cached starts a load, unless one is running.
    if (!readyAtNs) StartCaching();
  } else if (stage.ShowCard(stage.NextPromotion(), "second service at " + call.location)) {
    // When the stage refuses the card, the cached advertisement stays ready and the call is
    // recorded as not shown.
    call.shown = true;
    StartCaching();
  }
  calls.push_back(std::move(call));
}

void HouseSecondAdService::StartCaching() { readyAtNs = clock.NowNs() + Clock::ToNanos(settings.cacheSeconds); }

}  // namespace platform

#pragma once
// The built-in provider behind the second advertising service: a cached interstitial is ready a
// short while after the cache request and shows as a house card. Like the real service it caches
// the next one by itself after a show. Every call is kept for tests.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/HouseAdStage.hpp"
#include "platform/ads/SecondAdService.hpp"

namespace platform {

class Clock;
class Log;

struct HouseSecondAdSettings {
  double cacheSeconds = 1.5;
};

struct SecondAdCall {
  enum class Kind { Cache, Show };
  Kind kind = Kind::Cache;
  std::string location;
  bool shown = false;
};

class HouseSecondAdService : public SecondAdService {
 public:
  HouseSecondAdService(HouseAdStage& stage, const Clock& clock, Log& log, HouseSecondAdSettings settings = {})
      : stage(stage), clock(clock), log(log), settings(settings) {}

  void CacheInterstitial(std::string_view location) override;
  // House advertisements are the same for every location, so any cached one serves.
  bool HasInterstitial(std::string_view location) const override;
  void ShowInterstitial(std::string_view location) override;

  const std::vector<SecondAdCall>& Calls() const { return calls; }

 private:
  void StartCaching();

  HouseAdStage& stage;
  const Clock& clock;
  Log& log;
  HouseSecondAdSettings settings;
  std::optional<std::int64_t> readyAtNs;
  std::vector<SecondAdCall> calls;
};

}  // namespace platform

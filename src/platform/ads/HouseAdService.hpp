#pragma once
// The built-in provider behind the first advertising service. An interstitial finishes loading a
// short while after its request and shows as a house card; a banner shows as a strip. Every
// request is logged and kept, so tests can read exactly what the game asked for.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdService.hpp"
#include "platform/ads/HouseAdStage.hpp"

namespace platform {

class Clock;
class Log;

struct HouseAdSettings {
  double interstitialLoadSeconds = 1.0;
};

enum class AdFormat { Interstitial, Banner };

struct AdRequestRecord {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  AdRequest request;
};

class HouseAdService : public AdService {
 public:
  HouseAdService(HouseAdStage& stage, const Clock& clock, Log& log, HouseAdSettings settings = {})
      : stage(stage), clock(clock), log(log), settings(settings) {}

  void SetPauseOnBackground(bool pause) override { pausesOnBackground = pause; }
  void Initialize(const std::string& appId) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;

  bool PausesOnBackground() const { return pausesOnBackground; }
  const std::string& AppId() const { return appId; }
  const std::vector<AdRequestRecord>& Requests() const { return requests; }
  const HouseAdSettings& Settings() const { return settings; }

  // Called by the provider's own advertisements.
  void Record(AdFormat format, const std::string& unitId, const AdRequest& request);
  HouseAdStage& Stage() { return stage; }
  const Clock& GetClock() const { return clock; }
  Log& GetLog() { return log; }

 private:
  HouseAdStage& stage;
  const Clock& clock;
  Log& log;
  HouseAdSettings settings;
  bool pausesOnBackground = false;
  std::string appId;
  std::vector<AdRequestRecord> requests;
};

}  // namespace platform

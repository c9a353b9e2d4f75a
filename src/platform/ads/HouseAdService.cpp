/*
 * Plays the part of an ad network without one: requests are recorded, and loading is only a moment
 * on the clock. The service hands out advertisements that keep a reference to it and reach the
 * clock, settings and stage through it, so it must outlive them.
 */
#include "platform/ads/HouseAdService.hpp"

#include <cstdint>
#include <optional>

#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"

namespace platform {

namespace {

class HouseInterstitial : public InterstitialAd {
 public:
  HouseInterstitial(HouseAdService& service, std::string unitId) : service(service), unitId(std::move(unitId)) {}

  void LoadAd(const AdRequest& request) override {
    if (destroyed) return;
    service.Record(AdFormat::Interstitial, unitId, request);
    // No timer runs; IsLoaded compares the clock with this moment. With the default 1.0 second, a
    // request at 5 s is ready from 6 s, and a second request at 5.5 s moves that to 6.5 s.
    readyAtNs = service.GetClock().NowNs() + Clock::ToNanos(service.Settings().interstitialLoadSeconds);
  }

  bool IsLoaded() const override {
    // Once shown is set it stays set, so loading the same object again never makes it ready.
    return !destroyed && !shown && readyAtNs && service.GetClock().NowNs() >= *readyAtNs;
  }

  void Show() override {
    if (!IsLoaded()) return;
    // Takes the stage's answer: if another card is up, shown stays false and Show can be tried
    // again later.
    shown = service.Stage().ShowCard(service.Stage().NextPromotion(), "interstitial " + unitId);
  }

  void Destroy() override { destroyed = true; }

 private:
  HouseAdService& service;
  std::string unitId;
  std::optional<std::int64_t> readyAtNs;
  bool shown = false;
  bool destroyed = false;
};

class HouseBanner : public BannerView {
 public:
  HouseBanner(HouseAdService& service, std::string unitId, AdSize size, AdPosition position)
      : service(service), unitId(std::move(unitId)), size(size), position(position) {}
  // The strip belongs to the stage and would stay on screen after this object is gone.
  ~HouseBanner() override { Destroy(); }

  void LoadAd(const AdRequest& request) override {
    if (destroyed) return;
    service.Record(AdFormat::Banner, unitId, request);
    service.Stage().ShowBanner(size, position);
  }
  void Show() override {
    if (!destroyed) service.Stage().ShowBanner(size, position);
  }
  void Hide() override { service.Stage().HideBanner(); }
  void Destroy() override {
    // Destroying twice, as when the destructor follows an explicit call, must not hide a strip
    // that another banner has put up since.
    if (destroyed) return;
    destroyed = true;
    service.Stage().HideBanner();
  }

 private:
  HouseAdService& service;
  std::string unitId;
  AdSize size;
  AdPosition position;
  bool destroyed = false;
};

}  // namespace

void HouseAdService::Initialize(const std::string& id) {
  appId = id;
  log.Info("house ads: initialised for " + id);
}

std::unique_ptr<InterstitialAd> HouseAdService::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<HouseInterstitial>(*this, unitId);
}

std::unique_ptr<BannerView> HouseAdService::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
  return std::make_unique<HouseBanner>(*this, unitId, size, position);
}

void HouseAdService::Record(AdFormat format, const std::string& unitId, const AdRequest& request) {
  requests.push_back({format, unitId, request});
  std::string line =
      std::string("house ads: ") + (format == AdFormat::Banner ? "banner" : "interstitial") + " request for " + unitId;
  // Only the extras reach the log line, each as " name=value"; the rest of the request is kept in
  // the record.
  for (const auto& [key, value] : request.extras) line.append(" ").append(key).append("=").append(value);
  log.Info(line);
}

}  // namespace platform

/*
 * Adapts the game's advertisement objects to a network link that knows only integer handles.
 * Creating an interstitial or banner asks the link for a handle, and a NetworkAd wraps it,
 * forwards calls while it is live and destroys it once. Requests are flattened by Fields into key
 * and value pairs before they cross the link. The service owns the link and the advertisements
 * only refer to it, so they must be gone before the service is.
 */
#include "platform/ads/NetworkAdService.hpp"

#include <cstdio>

namespace platform {

namespace {

// One advertisement on the network, released when the game lets go of it.
class NetworkAd {
 public:
  NetworkAd(AdNetworkLink& link, int handle) : link(link), handle(handle) {}
  // A copy would destroy the same handle a second time.
  NetworkAd(const NetworkAd&) = delete;
  NetworkAd& operator=(const NetworkAd&) = delete;
  ~NetworkAd() { Release(); }

  // A negative handle means the network refused to create the advertisement. Such an object
  // accepts all calls and does nothing, so the game needs no special case.
  bool Live() const { return handle >= 0 && !released; }
  void Load(const AdRequest& request) {
    if (Live()) link.Load(handle, NetworkAdService::Fields(request));
  }
  bool IsLoaded() const { return Live() && link.IsLoaded(handle); }
  void Show() {
    if (Live()) link.Show(handle);
  }
  void Hide() {
    if (Live()) link.Hide(handle);
  }
  // Can be called repeatedly: an explicit Destroy followed by the destructor reaches the link
  // once.
  void Release() {
    if (Live()) link.Destroy(handle);
    released = true;
  }

 private:
  AdNetworkLink& link;
  int handle;
  bool released = false;
};

class NetworkInterstitial : public InterstitialAd {
 public:
  NetworkInterstitial(AdNetworkLink& link, const std::string& unitId) : ad(link, link.CreateInterstitial(unitId)) {}

  void LoadAd(const AdRequest& request) override { ad.Load(request); }
  // Once shown, it reports not loaded whatever the network says, so an object is shown at most
  // once.
  bool IsLoaded() const override { return !shown && ad.IsLoaded(); }
  void Show() override {
    if (!IsLoaded()) return;
    ad.Show();
    shown = true;
  }
  void Destroy() override { ad.Release(); }

 private:
  NetworkAd ad;
  bool shown = false;
};

class NetworkBanner : public BannerView {
 public:
  NetworkBanner(AdNetworkLink& link, const std::string& unitId, AdSize size, AdPosition position)
      : ad(link, link.CreateBanner(unitId, size.width, size.height, position == AdPosition::Top)) {}

  void LoadAd(const AdRequest& request) override { ad.Load(request); }
  void Show() override { ad.Show(); }
  void Hide() override { ad.Hide(); }
  void Destroy() override { ad.Release(); }

 private:
  NetworkAd ad;
};

const char* GenderName(AdGender gender) {
  // Leaving out a default lets the compiler warn when a new enumerator has no case; the return
  // below covers values outside the enumeration.
  switch (gender) {
    case AdGender::Male:
      return "male";
    case AdGender::Female:
      return "female";
    case AdGender::Unknown:
      return "unknown";
  }
  return "unknown";
}

}  // namespace

std::unique_ptr<InterstitialAd> NetworkAdService::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<NetworkInterstitial>(*link, unitId);
}

std::unique_ptr<BannerView> NetworkAdService::CreateBanner(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
  return std::make_unique<NetworkBanner>(*link, unitId, size, position);
}

// Fields the game left unset are omitted instead of sent with a placeholder. Test devices and
// keywords repeat their key, one pair for each entry.
AdNetworkLink::RequestFields NetworkAdService::Fields(const AdRequest& request) {
  AdNetworkLink::RequestFields fields;
  for (const std::string& device : request.testDevices) fields.emplace_back("testDevice", device);
  for (const std::string& keyword : request.keywords) fields.emplace_back("keyword", keyword);
  // Three states: unset sends nothing, while an explicit true or false sends "1" or "0".
  if (request.childDirected) fields.emplace_back("childDirected", *request.childDirected ? "1" : "0");
  if (request.gender != AdGender::Unknown) fields.emplace_back("gender", GenderName(request.gender));
  if (request.birthday) {
    // Year 1990, month 3, day 7 becomes "1990-03-07", 10 characters plus the terminator.
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", request.birthday->year, request.birthday->month,
                  request.birthday->day);
    fields.emplace_back("birthday", date);
  }
  // The prefix keeps the game's own names apart from the fixed keys: an extra called "gender"
  // travels as "extra.gender".
  for (const auto& [name, value] : request.extras) fields.emplace_back("extra." + name, value);
  return fields;
}

}  // namespace platform

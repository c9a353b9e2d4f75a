// The advertising services answered by an ad network through its link: each advertisement gets
// its handle, is loaded with the request as fields, shows once, is released once; cached
// interstitials go by location; and a device hands its services to a network only when given one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/App.hpp"
#include "platform/ads/NetworkAdService.hpp"
#include "platform/ads/NetworkSecondAdService.hpp"
#include "support/TestDevice.hpp"

namespace {
using namespace platform;

// A network that keeps every call and loads what it is told to.
struct FakeNetwork {
  // Kept outside the link, because the service takes ownership of the link while the test still
  // has to read the calls.
  std::vector<std::string> calls;
  std::vector<int> loaded;
  std::vector<std::string> cached;
  // Each load overwrites this, so it holds only the latest request.
  AdNetworkLink::RequestFields lastRequest;
  // While set, both create calls answer -1 in place of a handle.
  bool refuse = false;
};

class FakeLink : public AdNetworkLink {
 public:
  explicit FakeLink(FakeNetwork& network) : network(network) {}
  void Initialize(const std::string& appId) override { Note("init " + appId); }
  void SetPauseOnBackground(bool pause) override { Note(pause ? "pause on" : "pause off"); }
  int CreateInterstitial(const std::string& unitId) override {
    Note("interstitial " + unitId);
    // The call is noted even when refused, but next advances only on success. Interstitials and
    // banners share the counter, so the first advertisement of either kind gets handle 0.
    return network.refuse ? -1 : next++;
  }
  int CreateBanner(const std::string& unitId, int width, int height, bool top) override {
    Note("banner " + unitId + " " + std::to_string(width) + "x" + std::to_string(height) + (top ? " top" : " bottom"));
    return network.refuse ? -1 : next++;
  }
  void Load(int handle, const RequestFields& request) override {
    Note("load " + std::to_string(handle));
    network.lastRequest = request;
  }
  // Queries are not noted, here or in HasCached, so a service may ask as often as it likes without
  // upsetting the expected call lists.
  bool IsLoaded(int handle) override {
    return std::find(network.loaded.begin(), network.loaded.end(), handle) != network.loaded.end();
  }
  void Show(int handle) override { Note("show " + std::to_string(handle)); }
  void Hide(int handle) override { Note("hide " + std::to_string(handle)); }
  void Destroy(int handle) override { Note("destroy " + std::to_string(handle)); }
  void Cache(const std::string& location) override { Note("cache " + location); }
  bool HasCached(const std::string& location) override {
    return std::find(network.cached.begin(), network.cached.end(), location) != network.cached.end();
  }
  void ShowCached(const std::string& location) override { Note("show cached " + location); }

 private:
  void Note(std::string call) { network.calls.push_back(std::move(call)); }
  FakeNetwork& network;
  int next = 0;
};

using Calls = std::vector<std::string>;

TEST(NetworkAdServiceTest, AnInterstitialLoadsWithItsRequestShowsOnceAndIsReleasedOnce) {
  FakeNetwork network;
  NetworkAdService service(std::make_unique<FakeLink>(network));
  service.Initialize("app-1");
  service.SetPauseOnBackground(true);
  {
    std::unique_ptr<InterstitialAd> ad = service.CreateInterstitial("unit-7");
    // Nothing has been loaded, so this show must not reach the network; the list at the end has no
    // entry for it.
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "not before the network says so";
    AdRequest request;
    request.testDevices = {AdRequest::kEmulatorTestDevice};
    request.childDirected = false;
    request.birthday = AdDate{1990, 3, 4};
    request.extras = {{"npa", "1"}};
    ad->LoadAd(request);
    // Handle 0 is the one this link gave to its first advertisement.
    network.loaded.push_back(0);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    ad->Show();
    // The network still lists handle 0 as loaded, so the refusal has to come from the
    // advertisement remembering that it was shown.
    EXPECT_FALSE(ad->IsLoaded()) << "an interstitial is shown at most once";
    ad->Destroy();
    // A load after the release must be dropped, and leaving the scope must not release the handle
    // a second time.
    ad->LoadAd(request);
  }
  EXPECT_EQ(network.calls, (Calls{"init app-1", "pause on", "interstitial unit-7", "load 0", "show 0", "destroy 0"}));
  // Flags travel as "0" or "1", dates are padded to two digits, and extras get the prefix
  // "extra.". Parts of the request left unset, such as the keywords, add no field.
  EXPECT_EQ(network.lastRequest,
            (AdNetworkLink::RequestFields{
                {"testDevice", "EMULATOR"}, {"childDirected", "0"}, {"birthday", "1990-03-04"}, {"extra.npa", "1"}}));
}

TEST(NetworkAdServiceTest, ABannerGoesWhereAskedAndIsReleasedWhenLetGo) {
  FakeNetwork network;
  NetworkAdService service(std::make_unique<FakeLink>(network));
  {
    std::unique_ptr<BannerView> banner = service.CreateBanner("strip", AdSize::Banner(), AdPosition::Top);
    banner->LoadAd({});
    banner->Hide();
    banner->Show();
  }
  // Nobody calls Destroy here: the last entry comes from the banner's destructor at the end of the
  // scope.
  EXPECT_EQ(network.calls, (Calls{"banner strip 320x50 top", "load 0", "hide 0", "show 0", "destroy 0"}));

  // A refused advertisement asks the network for nothing more.
  network.calls.clear();
  network.refuse = true;
  std::unique_ptr<InterstitialAd> refused = service.CreateInterstitial("none");
  refused->LoadAd({});
  refused->Show();
  EXPECT_FALSE(refused->IsLoaded());
  // Released before the comparison, so that a destroy call for the refused handle would show up in
  // the list.
  refused.reset();
  EXPECT_EQ(network.calls, (Calls{"interstitial none"}));
}

TEST(NetworkAdServiceTest, CachedInterstitialsShowOnlyWhereTheNetworkHasOne) {
  FakeNetwork network;
  NetworkSecondAdService service(std::make_unique<FakeLink>(network));
  service.CacheInterstitial(AdLocation::kDefault);
  // Nothing is cached for this location yet, so the request must end in the service. Only the
  // second show, after the network reports one, appears in the calls.
  service.ShowInterstitial(AdLocation::kHomeScreen);
  network.cached.push_back(AdLocation::kHomeScreen);
  EXPECT_TRUE(service.HasInterstitial(AdLocation::kHomeScreen));
  EXPECT_FALSE(service.HasInterstitial(AdLocation::kDefault));
  service.ShowInterstitial(AdLocation::kHomeScreen);
  EXPECT_EQ(network.calls, (Calls{"cache Default", "show cached Home Screen"}));
}

TEST(NetworkAdServiceTest, ADeviceKeepsTheHouseProvidersUntilANetworkIsHandedIn) {
  App app{testing_support::QuietConfig()};
  AdsClients& ads = app.Ads();
  // The cast turns the house provider's pointer into one to the interface, so that both sides
  // compare the same base object.
  EXPECT_EQ(&ads.First(), static_cast<AdService*>(&ads.House())) << "no network is named off Android";
  EXPECT_EQ(&ads.Second(), static_cast<SecondAdService*>(&ads.HouseSecond()));
  FakeNetwork network;
  // The null second link means no network for that service, so the two can be replaced
  // independently.
  ads.UseNetworks(std::make_unique<FakeLink>(network), nullptr);
  ads.First().Initialize("app-2");
  EXPECT_EQ(network.calls, (Calls{"init app-2"}));
  EXPECT_EQ(&ads.Second(), static_cast<SecondAdService*>(&ads.HouseSecond())) << "the second one stays the house's";
}

}  // namespace

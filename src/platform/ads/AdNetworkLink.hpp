#pragma once
// What an ad network's SDK is asked, across the bridge to it (on Android, JNI to the Java side).
// Every advertisement gets a handle from the link; what becomes of it is read back by asking, so
// the SDK's notices, which arrive on its own thread, reach the game on its frame and nothing
// calls into the game from elsewhere. A handle below zero is a refusal.
#include <string>
#include <utility>
#include <vector>

namespace platform {

class AdNetworkLink {
 public:
  // A request flattened into named fields ("testDevice", "keyword", "childDirected",
  // "gender", "birthday", "extra.<name>"), in order, as the SDK's request builder takes them.
  using RequestFields = std::vector<std::pair<std::string, std::string>>;

  virtual ~AdNetworkLink() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual void SetPauseOnBackground(bool pause) = 0;

  virtual int CreateInterstitial(const std::string& unitId) = 0;
  virtual int CreateBanner(const std::string& unitId, int width, int height, bool top) = 0;
  virtual void Load(int handle, const RequestFields& request) = 0;
  virtual bool IsLoaded(int handle) = 0;
  virtual void Show(int handle) = 0;
  virtual void Hide(int handle) = 0;
  virtual void Destroy(int handle) = 0;

  // Interstitials cached and shown by named location.
  virtual void Cache(const std::string& location) = 0;
  virtual bool HasCached(const std::string& location) = 0;
  virtual void ShowCached(const std::string& location) = 0;
};

}  // namespace platform

#pragma once
// A device with a consent scene first and a plain scene after it, enough to run the consent step
// and the shared advertising manager without the game's menus.
#include <string>

#include "ads/AdsManager.hpp"
#include "ads/GDPRConsent.hpp"
#include "art/GameArt.hpp"
#include "platform/App.hpp"
#include "support/TestDevice.hpp"

namespace ads_testing {

inline constexpr const char* kConsentScene = "Consent";
inline constexpr const char* kNextScene = "After Consent";

class AdsFixture {
 public:
  explicit AdsFixture(bool resetAll = false) {
    art::GameArt::Install(app);
    Register(resetAll);
  }

  platform::App app{testing_support::QuietConfig()};

  ads::GDPRConsent* Consent() { return app.GetScene().FindObjectOfType<ads::GDPRConsent>(); }
  platform::GameObject* Menu() { return app.GetScene().Find("GDPR Menu", true); }
  ads::AdsManager* Manager() { return ads::AdsManager::Instance(app); }
  const std::string& Current() { return app.Scenes().CurrentName(); }

  // Runs the consent scene from the start, as a new run of the game would.
  void StartRun() {
    app.StartScene(kConsentScene);
    app.Step(testing_support::kFrame);
  }

 private:
  void Register(bool resetAll) {
    app.Scenes().Table().Add(kConsentScene, [resetAll](platform::Scene& scene) {
      scene.RegisterTemplate("AdsManager", [](platform::Scene& s) -> platform::GameObject& {
        platform::GameObject& object = s.CreateObject("AdsManager");
        object.AddComponent<ads::AdsManager>();
        return object;
      });
      platform::GameObject& menu = scene.CreateObject("GDPR Menu");
      menu.SetActive(false);
      auto& consent = scene.CreateObject("GDPR").AddComponent<ads::GDPRConsent>();
      consent.gdprMenu = menu.Handle();
      consent.resetAll = resetAll;
    });
    app.Scenes().Table().Add(kNextScene, [](platform::Scene& scene) { scene.CreateObject("Main Camera"); });
  }
};

}  // namespace ads_testing

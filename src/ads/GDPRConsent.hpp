#pragma once
// The consent step of the first scene: asks once per install whether advertising may be
// personalised, stores the answer, creates the shared AdsManager and moves on.
#include <string>

#include "platform/core/Component.hpp"

namespace platform {
class GameObject;
}

namespace ads {

class GDPRConsent : public platform::Component {
 public:
  static constexpr const char* kMarkerKey = "GDPR";
  static constexpr int kAnswered = 3;
  // By the first service's convention 1 asks for non-personalised advertising.
  static constexpr int kPersonalised = 0;
  static constexpr int kNonPersonalised = 1;

  void Start() override;
  void SetGdprConsentValue(int val);

  // The template the shared AdsManager is made from.
  std::string adsManager = "AdsManager";
  platform::Ref<platform::GameObject> gdprMenu;
  // When set, the whole store is erased each time the scene starts.
  bool resetAll = false;

 private:
  void PassOn();
};

}  // namespace ads

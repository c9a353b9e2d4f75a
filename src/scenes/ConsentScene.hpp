#pragma once
// The first scene of every run: the one-time advertising-consent question, then on to "Login".
#include "flow/SceneNames.hpp"
#include "platform/core/Scene.hpp"

namespace scenes {

class ConsentScene {
 public:
  static constexpr const char* kName = flow::SceneNames::kConsent;
  static constexpr const char* kMenuName = "GDPR Menu";
  static void Build(platform::Scene& scene);
};

}  // namespace scenes

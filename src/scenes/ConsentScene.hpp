#pragma once
// The first scene of every run: the one-time advertising-consent question, then on to "Login".
#include "platform/core/Scene.hpp"

namespace scenes {

class ConsentScene {
 public:
  static constexpr const char* kName = "Consent";
  static constexpr const char* kMenuName = "GDPR Menu";
  static void Build(platform::Scene& scene);
};

}  // namespace scenes

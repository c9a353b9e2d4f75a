#pragma once
// The colour-blind aid's setting: balls in standard colours or in high-contrast ones that stay
// apart for every kind of colour vision (numbers and outlined stripes are always there). Kept in
// the store, so it holds for every match; a toggle button flips it and repaints the scene's balls.
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class KeyValueStore;
class Scene;
class Text;
}  // namespace platform

namespace art {

class BallContrast : public platform::Component {
 public:
  static constexpr const char* kKey = "BALL_CONTRAST";
  static constexpr const char* kStandardLabel = "Ball colours: standard";
  static constexpr const char* kHighLabel = "Ball colours: high contrast";

  platform::Ref<platform::Text> label;  // scene: the toggle's label, showing the setting

  static bool IsOn(platform::KeyValueStore& store);
  // Every ball of the scene in the colours the setting asks for.
  static void Paint(platform::Scene& scene, bool highContrast);

  void Toggle();
  void Start() override;

 private:
  void Show(bool highContrast);
};

}  // namespace art

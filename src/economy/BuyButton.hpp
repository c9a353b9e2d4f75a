#pragma once
// One cue's button in the cue shop. Its state is the cue's stored status ("CUE_<id>_STATUS"):
// 1 Buy (green), 2 Choose (aqua), 3 In Use (blue); 0 keeps the scene's Buy look. A press acts
// on the label it shows: Buy takes the price if the balance covers it, Choose puts the cue in use.
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"
#include "platform/ui/Text.hpp"

namespace platform {
class KeyValueStore;
}

namespace economy {

class BuyButton : public platform::Component {
 public:
  static constexpr const char* kBuy = "Buy";
  static constexpr const char* kChoose = "Choose";
  static constexpr const char* kInUse = "In Use";
  static constexpr std::int32_t kNotOwned = 1;
  static constexpr std::int32_t kOwned = 2;
  static constexpr std::int32_t kInUseStatus = 3;
  static constexpr int kCueCount = 3;

  platform::Picture green;                   // scene
  platform::Picture aqua;                    // scene
  platform::Picture blue;                    // scene
  platform::Ref<platform::Text> cuePriceUI;  // scene: the price in decimal
  int cueId = 0;                             // scene: 1, 2 or 3; anything else is inert

  void Update() override;
  void OnButtonPressed();

  // The status of cue 1..3 through the saved-data accessors; 0 for any other id.
  static std::int32_t Status(platform::KeyValueStore& store, int cue);
  static void SetStatus(platform::KeyValueStore& store, int cue, std::int32_t status);

 private:
  bool KnownCue() const { return cueId >= 1 && cueId <= kCueCount; }
  platform::Text* Label() const;
  void Buy();
  void Choose();
};

}  // namespace economy

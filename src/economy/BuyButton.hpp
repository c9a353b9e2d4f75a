#pragma once
// One cue's button in the cue shop. Its state is the cue's stored status ("CUE_<id>_STATUS"):
// 1 Buy (green), 2 Choose (aqua), 3 In Use (blue); 0 keeps the scene's Buy look. A press acts
// on the label it shows: Buy asks the scene's PurchaseQuestion first when the balance covers the
// price (nothing happens otherwise) and takes the price once the player confirms; Choose puts the
// cue in use.
#include <cstdint>
#include <optional>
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
  std::string cueName;                       // scene: as the purchase question names it

  void Update() override;
  void OnButtonPressed();
  // The confirmed purchase: takes the price and owns the cue, if the balance still covers it and
  // the cue is not owned yet.
  void Buy();

  // The status of cue 1..3 through the saved-data accessors; 0 for any other id.
  static std::int32_t Status(platform::KeyValueStore& store, int cue);
  static void SetStatus(platform::KeyValueStore& store, int cue, std::int32_t status);

 private:
  bool KnownCue() const { return cueId >= 1 && cueId <= kCueCount; }
  platform::Text* Label() const;
  // The price, when the balance covers it.
  std::optional<std::int32_t> AffordablePrice() const;
  void AskToBuy();
  void Choose();
};

}  // namespace economy

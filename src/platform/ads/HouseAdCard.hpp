#pragma once
// A full-screen house advertisement: a promotion (its title, picture and line) on a panel over a
// dimmed screen, with a close button in the panel's corner. Its canvas sits above
// every other, and the shade takes every press, so nothing behind it can be touched.
#include <string>

#include "platform/ads/HouseAdStage.hpp"
#include "platform/core/Component.hpp"

namespace platform {

class Button;
class GameObject;
class Scene;

class HouseAdCard : public Component {
 public:
  static constexpr int kSortOrder = 1'000'000;
  static constexpr const char* kCloseButtonName = "Close";
  // The phone's back key closes a full-screen advertisement, as it does a real one.
  static constexpr const char* kBackKey = "escape";

  // The card's canvas tree, named HouseAdStage::kCardName.
  static GameObject& Build(Scene& scene, const HousePromotion& promotion, HouseAdStage& stage);

  void Update() override;
  // The promotion's name.
  const std::string& Promotion() const { return promotion; }
  Button* CloseButton() const;
  void Close();

 private:
  std::string promotion;
  // The stage outlives every card it puts up.
  HouseAdStage* stage = nullptr;
};

}  // namespace platform

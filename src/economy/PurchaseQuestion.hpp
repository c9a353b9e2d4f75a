#pragma once
// The cue shop asks before it takes any coins: "Buy Emerald Pro for 10000 coins?". Only the
// answer "Buy" buys; "Cancel" leaves the balance and the cue as they were. The scene gives the
// question's panel (its confirm button calls Confirm, either button hides it) and its text.
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Text;
}

namespace economy {

class BuyButton;

class PurchaseQuestion : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panel;  // scene
  platform::Ref<platform::Text> question;     // scene

  static std::string Words(const std::string& cueName, std::int32_t price);

  // Shows the question for the button's cue at `price`.
  void Ask(BuyButton& button, std::int32_t price);
  bool Asking() const { return panel && panel->ActiveSelf(); }
  // The answer "Buy": the cue asked about is bought, if the balance still covers it.
  void Confirm();

 private:
  platform::Ref<BuyButton> asked;
};

}  // namespace economy

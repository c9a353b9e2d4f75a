/*
 * Remembers which button asked, shows the question and, once confirmed, hands the purchase back to
 * that button's Buy.
 */
#include "economy/PurchaseQuestion.hpp"

#include "economy/BuyButton.hpp"
#include "platform/ui/Text.hpp"

namespace economy {

std::string PurchaseQuestion::Words(const std::string& cueName, std::int32_t price) {
  return "Buy " + cueName + " for " + std::to_string(price) + " coins?";
}

void PurchaseQuestion::Ask(BuyButton& button, std::int32_t price) {
  asked = platform::RefTo(button);
  if (question) question->SetText(Words(button.cueName, price));
  if (panel) panel->SetActive(true);
}

void PurchaseQuestion::Confirm() {
  BuyButton* button = asked.Get();
  // Cleared before buying, so a second Confirm without a new question buys nothing.
  asked = {};
  if (button) button->Buy();
}

}  // namespace economy

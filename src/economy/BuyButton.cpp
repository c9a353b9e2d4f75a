/*
 * Drives one cue's shop button from its stored status. Update repaints picture and label from the
 * store, and a press reads that label back to decide between asking and choosing. A purchase takes
 * two steps: AskToBuy hands this button and the price to PurchaseQuestion, whose Confirm calls Buy
 * later. Buy and Choose only write to the store; the next Update shows the result.
 */
#include "economy/BuyButton.hpp"

#include "economy/Bank.hpp"
#include "economy/DecimalText.hpp"
#include "economy/PurchaseQuestion.hpp"
#include "economy/SavedData.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Image.hpp"

namespace economy {

std::int32_t BuyButton::Status(platform::KeyValueStore& store, int cue) {
  switch (cue) {
    case 1:
      return SavedData::GetCue_1_Status(store);
    case 2:
      return SavedData::GetCue_2_Status(store);
    case 3:
      return SavedData::GetCue_3_Status(store);
    default:
      return 0;
  }
}

void BuyButton::SetStatus(platform::KeyValueStore& store, int cue, std::int32_t status) {
  switch (cue) {
    case 1:
      SavedData::SaveCue_1_Status(store, status);
      break;
    case 2:
      SavedData::SaveCue_2_Status(store, status);
      break;
    case 3:
      SavedData::SaveCue_3_Status(store, status);
      break;
    default:
      break;
  }
}

platform::Text* BuyButton::Label() const { return GetObject().GetComponentInChildren<platform::Text>(true); }

void BuyButton::Update() {
  if (!KnownCue()) return;
  const platform::Picture* picture = nullptr;
  const char* label = nullptr;
  switch (Status(GetApp().Store(), cueId)) {
    case kNotOwned:
      picture = &green;
      label = kBuy;
      break;
    case kOwned:
      picture = &aqua;
      label = kChoose;
      break;
    case kInUseStatus:
      picture = &blue;
      label = kInUse;
      break;
    // Any other status leaves the picture and label as they are.
    default:
      return;
  }
  if (auto* face = GetObject().GetComponent<platform::Image>()) face->picture = *picture;
  if (platform::Text* text = Label()) text->SetText(label);
}

void BuyButton::OnButtonPressed() {
  if (!KnownCue()) return;
  const platform::Text* text = Label();
  if (!text) return;
  // "In Use" matches neither branch, so pressing the button of the cue in use does nothing.
  if (text->GetText() == kBuy) {
    AskToBuy();
  } else if (text->GetText() == kChoose) {
    Choose();
  }
}

// Gives no price when the text field is missing, its text is not a number or the balance is too
// small; a balance equal to the price is enough.
std::optional<std::int32_t> BuyButton::AffordablePrice() const {
  if (!cuePriceUI) return std::nullopt;
  const auto price = DecimalText::Read(cuePriceUI->GetText(), GetLog(), "Cue price");
  if (!price || SavedData::GetCoins(GetApp().Store()) < *price) return std::nullopt;
  return price;
}

void BuyButton::AskToBuy() {
  const std::optional<std::int32_t> price = AffordablePrice();
  if (!price) return;
  auto* question = GetScene().FindObjectOfType<PurchaseQuestion>(true);
  if (!question) {
    GetLog().Error("BuyButton: the scene has no PurchaseQuestion; nothing is bought without one");
    return;
  }
  question->Ask(*this, *price);
}

void BuyButton::Buy() {
  platform::KeyValueStore& store = GetApp().Store();
  // Checked again because the balance may have changed while the question was open. A balance of
  // 12000 and a price of 10000 leave 2000.
  const std::optional<std::int32_t> price = AffordablePrice();
  const std::int32_t status = Status(store, cueId);
  if (!KnownCue() || !price || status == kOwned || status == kInUseStatus) return;
  SavedData::SaveCoins(store, Bank::Sum(SavedData::GetCoins(store), -static_cast<std::int64_t>(*price)));
  SetStatus(store, cueId, kOwned);
}

void BuyButton::Choose() {
  platform::KeyValueStore& store = GetApp().Store();
  for (int cue = 1; cue <= kCueCount; ++cue) {
    // The cue in use goes back to owned before this one is marked. CueChoice::CueInUse returns the
    // first match, so a lower cue left in use would hide the new choice.
    if (cue != cueId && Status(store, cue) == kInUseStatus) SetStatus(store, cue, kOwned);
  }
  SetStatus(store, cueId, kInUseStatus);
}

}  // namespace economy

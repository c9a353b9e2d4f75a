/*
 * Spins the wheel down frame by frame, reads the prize once it has stopped, then pays it and
 * leaves the scene. Start gathers the bank and pointer that the later steps use, and Update goes
 * through turning, a single settling frame and then idling, with rotationSpeed and gaveReward as
 * the state that separates them. Pay runs as a routine beside Update and works from the reward
 * stored in that settling frame.
 */
#include "economy/Wheel.hpp"

#include <string>

#include "economy/RewardDay.hpp"
#include "economy/SavedData.hpp"
#include "platform/App.hpp"
#include "platform/core/SceneWiring.hpp"

namespace economy {

void Wheel::Start() {
  platform::App& app = GetApp();
  if (!bank) {
    if (Bank* found = GetScene().FindObjectOfType<Bank>()) bank = platform::RefTo(*found);
  }
  if (!pointer) {
    if (WheelPointer* found = GetScene().FindObjectOfType<WheelPointer>()) pointer = platform::RefTo(*found);
  }
  platform::SceneWiring::Expect(*this, static_cast<bool>(wheel), "wheel");
  platform::SceneWiring::Expect(*this, static_cast<bool>(rewardGO), "reward panel");
  platform::SceneWiring::Expect(*this, static_cast<bool>(rewardText), "reward text");
  platform::SceneWiring::Expect(*this, static_cast<bool>(bank), "economy::Bank");
  platform::SceneWiring::Expect(*this, static_cast<bool>(pointer), "economy::WheelPointer");
  if (wheel) wheel->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, app.GetRandom().Range(0.0f, 360.0f)});
}

void Wheel::Update() {
  if (rotationSpeed > 0.0f) {
    // A fixed turn per frame, as the wheel has always spun; only the slowing follows the clock.
    if (wheel) {
      platform::Transform& turned = wheel->GetTransform();
      turned.SetLocalEulerAngles(turned.LocalEulerAngles() + platform::Vec3(0.0f, 0.0f, rotationSpeed));
    }
    // With the defaults, 1.0 falling by 0.05 a second reaches zero after about 20 seconds, while
    // the total angle turned depends on the frame rate.
    rotationSpeed -= rotationDecreasePerSecond * DeltaTime();
    return;
  }
  if (gaveReward) return;
  rotationSpeed = 0.0f;
  // Set before Pay starts, so later frames return above and no second payout begins.
  gaveReward = true;
  reward = ValueUnderThePointer();
  StartRoutine(Pay());
}

std::int32_t Wheel::ValueUnderThePointer() {
  const WheelReward* segment = pointer && wheel ? pointer->SegmentUnder(*wheel) : nullptr;
  if (!segment) {
    GetLog().Warning("Wheel: no pointer or no segment to read the prize from; it pays " + std::to_string(reward));
    return reward;
  }
  return segment->chipReward;
}

platform::Routine Wheel::Pay() {
  platform::App& app = GetApp();
  if (bank) {
    bank->AddCoins(reward);
  } else {
    GetLog().Warning("Wheel: no bank in the scene; the reward goes straight to the balance");
    SavedData::SaveCoins(app.Store(), Bank::Sum(SavedData::GetCoins(app.Store()), reward));
  }
  if (rewardText) rewardText->SetText("You earned " + std::to_string(reward) + " coins");
  // Crediting and marking both come before the first wait, so neither depends on the routine
  // lasting through the display.
  RewardDay::MarkTaken(app.Store(), app.Date(), RewardDay::Wheel());
  if (rewardGO) rewardGO->SetActive(true);
  co_await platform::Wait{2.0};
  if (rewardGO) rewardGO->SetActive(false);
  co_await platform::Wait{2.0};
  app.Scenes().LoadScene(kReturnScene);
}

}  // namespace economy

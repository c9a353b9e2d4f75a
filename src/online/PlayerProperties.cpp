#include "online/PlayerProperties.hpp"

#include <algorithm>

#include "economy/AvatarManager.hpp"
#include "online/GameManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace online {

void PlayerProperties::Start() {
  if (auto* found = GetScene().FindObjectOfType<GameManager>()) manager = platform::RefTo(*found);
}

void PlayerProperties::Update() {
  if (!manager) return;
  ShowName();
  ShowClock();
  ShowRack();
}

void PlayerProperties::ShowName() {
  if (usernameUI) usernameUI->SetText(manager->NameOf(id));
  const std::int32_t wanted = manager->AvatarOf(id);
  if (!avatar || wanted == shownAvatar) return;
  if (const auto* avatars = GetScene().FindObjectOfType<economy::AvatarManager>(true)) {
    avatar->picture = avatars->GetAvatarByIndex(wanted);
    shownAvatar = wanted;
  }
}

void PlayerProperties::ShowClock() {
  if (!timer) return;
  const bool running = manager->Playing() && manager->State().turn == id && !manager->shotInFlight;
  const float fill = std::clamp(manager->shotClock / match::MatchState::kShotClockSeconds, 0.0f, 1.0f);
  timer->SetFillAmount(running ? fill : 1.0f);
  timer->SetEnabled(running);
}

void PlayerProperties::ShowRack() {
  const match::MatchState& state = manager->State();
  const match::BallKind kind = state.Group(id);
  for (const RackIcon& icon : icons) {
    if (!icon.image) continue;
    icon.image->picture = kind == match::BallKind::solid ? icon.solid : icon.stripe;
    icon.image->SetEnabled(state.groupsGiven && state.IsPotted(icon.ballColor, kind));
  }
}

}  // namespace online

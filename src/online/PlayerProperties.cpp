/*
 * Polls the match manager once a frame and copies its state into one seat's widgets, so a late
 * join, a departure or a new group shows up without any event. Start looks the manager up once;
 * without it Update draws nothing and ClockLeft returns empty. The avatar picture is the one thing
 * remembered between frames, while name and rack are written afresh.
 */
#include "online/PlayerProperties.hpp"

#include <string>

#include "economy/AvatarManager.hpp"
#include "match/RackIconShade.hpp"
#include "online/GameManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneWiring.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace online {

void PlayerProperties::Start() {
  if (auto* found = GetScene().FindObjectOfType<GameManager>()) manager = platform::RefTo(*found);
  platform::SceneWiring::Expect(*this, static_cast<bool>(manager), "online::GameManager");
  platform::SceneWiring::Expect(*this, static_cast<bool>(usernameUI), "name text");
  platform::SceneWiring::Expect(*this, static_cast<bool>(avatar), "avatar");
}

void PlayerProperties::Update() {
  if (!manager) return;
  ShowName();
  ShowRack();
}

// A seat nobody has taken yet stays empty: no name, no avatar.
void PlayerProperties::ShowName() {
  const std::string name = manager->NameOf(id);
  if (usernameUI) usernameUI->SetText(name);
  if (avatar) avatar->SetEnabled(!name.empty());
  const std::int32_t wanted = manager->AvatarOf(id);
  // shownAvatar moves on only after a picture was set, so a frame without an AvatarManager is
  // tried again on the next one.
  if (!avatar || wanted == shownAvatar) return;
  if (const auto* avatars = GetScene().FindObjectOfType<economy::AvatarManager>(true)) {
    avatar->picture = avatars->GetAvatarByIndex(wanted);
    shownAvatar = wanted;
  }
}

std::optional<float> PlayerProperties::ClockLeft() const {
  // A shot in flight empties the result even though the turn is still this player's.
  const bool running = manager && manager->Playing() && manager->State().turn == id && !manager->shotInFlight;
  return running ? std::optional<float>(manager->shotClock) : std::nullopt;
}

void PlayerProperties::ShowRack() {
  const match::MatchState& state = manager->State();
  const match::BallKind kind = state.Group(id);
  for (const RackIcon& icon : icons) {
    if (!icon.image) continue;
    icon.image->picture = kind == match::BallKind::solid ? icon.solid : icon.stripe;
    match::RackIconShade::Apply(*icon.image, state.groupsGiven, state.IsPotted(icon.ballColor, kind));
  }
}

}  // namespace online

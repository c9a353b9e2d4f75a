/*
 * Links a seat's panel to the PlayerAI components that carry the same id. Start collects those
 * seats once, and Update then polls them every frame, so nothing has to notify the panel when the
 * turn changes hands. SetAvatar works apart from both and needs only the image and the scene's
 * AvatarManager.
 */
#include "offline/PlayerPropertiesAI.hpp"

#include <string>

#include "economy/AvatarManager.hpp"
#include "offline/PlayerAI.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneWiring.hpp"
#include "platform/ui/Image.hpp"

namespace offline {

void PlayerPropertiesAI::SetAvatar(std::int32_t avatarIndex) {
  if (!avatar) return;
  const auto* avatars = GetScene().FindObjectOfType<economy::AvatarManager>(true);
  if (!avatars) {
    GetLog().Warning("PlayerPropertiesAI: the scene has no AvatarManager; the avatar is left as it is");
    return;
  }
  avatar->picture = avatars->GetAvatarByIndex(avatarIndex);
}

void PlayerPropertiesAI::Start() {
  for (PlayerAI* seat : GetScene().FindObjectsOfType<PlayerAI>()) {
    if (seat->id == id) seats.push_back(platform::RefTo(*seat));
  }
  platform::SceneWiring::Expect(*this, !seats.empty(), "offline::PlayerAI of seat " + std::to_string(id));
  platform::SceneWiring::Expect(*this, static_cast<bool>(usernameUI), "name text");
  platform::SceneWiring::Expect(*this, static_cast<bool>(timer), "turn marker");
  platform::SceneWiring::Expect(*this, static_cast<bool>(avatar), "avatar");
}

void PlayerPropertiesAI::Update() {
  if (!timer) return;
  for (const platform::Ref<PlayerAI>& seat : seats) {
    // Each live seat overwrites the marker, so with several seats of one id the last decides; with
    // none the marker keeps its state.
    if (seat) timer->SetEnabled(seat->HasTurn());
  }
}

}  // namespace offline

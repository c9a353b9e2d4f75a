#include "offline/PlayerPropertiesAI.hpp"

#include "offline/PlayerAI.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Image.hpp"

namespace offline {

void PlayerPropertiesAI::SetAvatar(std::int32_t avatarIndex) {
  if (!avatar) return;
  avatar->picture = GetApp().GetRenderer().Pictures().Get(platform::PictureLibrary::AvatarName(avatarIndex));
}

void PlayerPropertiesAI::Start() {
  for (PlayerAI* seat : GetScene().FindObjectsOfType<PlayerAI>()) {
    if (seat->id == id) seats.push_back(platform::RefTo(*seat));
  }
}

void PlayerPropertiesAI::Update() {
  if (!timer) return;
  for (const platform::Ref<PlayerAI>& seat : seats) {
    if (seat) timer->SetEnabled(seat->hasTurn);
  }
}

}  // namespace offline

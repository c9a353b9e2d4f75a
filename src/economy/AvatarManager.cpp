/*
 * Connects the stored avatar index to the picture on screen. Start reads the index once, so a new
 * choice appears only when a scene with this component starts again; SelectAvatar saves first,
 * then loads the lobby.
 */
#include "economy/AvatarManager.hpp"

#include "economy/SavedData.hpp"
#include "platform/App.hpp"
#include "platform/ui/Image.hpp"

namespace economy {

void AvatarManager::Start() {
  platform::GameObject* display = GetScene().FindWithTag(kDisplayTag);
  if (!display) return;
  if (auto* image = display->GetComponent<platform::Image>()) {
    image->picture = GetAvatarByIndex(SavedData::GetAvatar(GetApp().Store()));
  }
}

void AvatarManager::SelectAvatar(int index) {
  SavedData::SaveAvatar(GetApp().Store(), index);
  LoadLobbyLevel();
}

void AvatarManager::LoadLobbyLevel() { GetApp().Scenes().LoadScene(kReturnScene); }

platform::Picture AvatarManager::GetAvatarByIndex(int index) const {
  // Must come before the fallback below, since front() on an empty vector is undefined.
  if (avatars.empty()) return nullptr;
  if (index < 0 || static_cast<std::size_t>(index) >= avatars.size()) return avatars.front();
  return avatars[static_cast<std::size_t>(index)];
}

}  // namespace economy

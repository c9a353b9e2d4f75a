#pragma once
// The avatar list. The stored "AVATAR" index picks one; when the scene starts, the object tagged
// "Avatar Display" (if any) shows it. An index outside the list (an older install's value, or a
// peer's) reads as the first avatar.
#include <vector>

#include "flow/SceneNames.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"

namespace economy {

class AvatarManager : public platform::Component {
 public:
  static constexpr const char* kDisplayTag = "Avatar Display";
  static constexpr const char* kReturnScene = flow::SceneNames::kMain;

  std::vector<platform::Picture> avatars;  // scene

  void Start() override;
  void SelectAvatar(int index);
  void LoadLobbyLevel();
  // Empty when the list is empty.
  platform::Picture GetAvatarByIndex(int index) const;
};

}  // namespace economy

#pragma once
// The loading screen of the online tables: the bar fills at loadingSpeed a second while avatars
// shuffle every 0.2 s; once the bar is full and the client is in the tier's lobby, the random
// room join is asked for, so it never comes before five seconds have passed.
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace front {

class Loading : public platform::Component {
 public:
  static constexpr double kShuffleSeconds = 0.2;

  void Update() override;
  void StartLoading();
  // Back to the table list with an empty bar (the room could not be had).
  void StopLoading();
  // Puts a random avatar into AvatarImage (the inherited spelling of "change").
  void chnageAvatar();
  // The bar's fill (0 to 1) and whether it has reached exactly 1.
  float Fill() const;
  bool BarFull() const { return Fill() == 1.0f; }

  platform::Ref<platform::GameObject> lobbyMenu;
  platform::Ref<platform::GameObject> loadingMenu;
  bool startLoading = false;
  bool start = true;
  float loadingSpeed = 0.2f;
  std::vector<platform::Picture> avatars;
  platform::Ref<platform::Image> AvatarImage;

 private:
  platform::Image* Bar() const;
};

}  // namespace front

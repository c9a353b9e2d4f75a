#pragma once
// Online match: quick chat. Each device shows only its own player's opener; a phrase travels as
// text and shows in the sender's bubble on both devices for 3 seconds. A device shows only the
// phrases of `message` (the menus are laid out from it), and only in the bubble of the player
// who sent it.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace online {

class Chat : public platform::Component {
 public:
  static constexpr double kBubbleSeconds = 3.0;
  static constexpr std::int32_t kViewId = 3;
  static constexpr auto message = std::to_array<const char*>({
      "Hello!",
      "Good Luck",
      "Nice Shot",
      "Well Played",
      "Nice Try",
      "Hehe",
      "Thanks",
  });

  platform::Ref<platform::GameObject> chatButton1, chatButton2;    // scene
  platform::Ref<platform::GameObject> chatMenu1, chatMenu2;        // scene
  platform::Ref<platform::GameObject> chatDisplay1, chatDisplay2;  // scene: each with a Text child
  std::int32_t refused = 0;

  void EnableMenu(std::int32_t player);
  void DisableMenu(std::int32_t player);
  // msgNum counts the phrases from 1.
  void WriteMessage(std::int32_t player, std::int32_t msgNum);
  void WriteMessage_RPC(std::int32_t player, std::string msg);

  void Awake() override;
  void Start() override;

 private:
  platform::Routine DeleteMessageAfterSeconds(std::int32_t player);
  platform::GameObject* Bubble(std::int32_t player) const;
  platform::GameObject* Menu(std::int32_t player) const;
  std::int32_t LocalNumber() const;
  bool SentBy(std::int32_t player) const;
};

}  // namespace online

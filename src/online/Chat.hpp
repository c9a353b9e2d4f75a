#pragma once
// Online match: quick chat. Each device shows only its own player's opener; a phrase travels by
// its number in `kPhrases` (the menus are laid out from it) to the room service, which names the
// sender's seat and sends it to both devices; each shows it in that player's bubble for 3
// seconds. A phrase comes only from the service, and only as a number the list holds.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "referee/MatchCalls.hpp"

namespace online {

class Chat : public platform::Component {
 public:
  static constexpr double kBubbleSeconds = 3.0;
  static constexpr std::int32_t kViewId = referee::MatchCalls::kChatView;
  static constexpr auto kPhrases = std::to_array<const char*>({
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
  void WriteMessage_RPC(std::int32_t player, std::int32_t phrase);

  void Awake() override;
  void Start() override;

 private:
  platform::Routine DeleteMessageAfterSeconds(std::int32_t player);
  platform::GameObject* Bubble(std::int32_t player) const;
  platform::GameObject* Menu(std::int32_t player) const;
  std::int32_t LocalNumber() const;
};

static_assert(Chat::kPhrases.size() == referee::MatchCalls::kPhraseCount,
              "the service takes as many phrases as the list");

}  // namespace online

#pragma once
// Online match: the fall-back to the computer. When no opponent has joined this room within
// `time` seconds and the match has not started, the player is told so and, five seconds later,
// if still nobody has come, leaves the room (so no one can join a dead room) and plays the
// computer for the offline fee. A match that starts during the notice is kept. The fall-back is
// refused like a table (economy::WagerGate) while the store cannot save or the balance is short.
#include <cstdint>

#include "flow/SceneNames.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Text;
}

namespace online {

class PlayersOnline : public platform::Component {
 public:
  static constexpr double kNoticeSeconds = 5.0;
  static constexpr const char* kNotice = "No players currently online. Switching to AI game mode...";
  static constexpr const char* kOfflineScene = flow::SceneNames::kAI;
  // The fee of the offline match when no table handed it one (GameManagerAI's before any choice).
  static constexpr std::int32_t kFallBackFee = 25;

  platform::Ref<platform::Text> ui;  // scene
  float time = 20.0f;                // scene
  float currentTime = 0.0f;
  bool waitForPlayers = true;
  int playersOnline = 0;

  void Update() override;

 private:
  bool Alone() const;
  bool MayPlayForCoins() const;
  platform::Routine LoadAiScene();
};

}  // namespace online

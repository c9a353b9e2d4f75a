#pragma once
// Online match: the fall-back to the computer. When no opponent has joined this room within
// `time` seconds and the match has not started, the player is told so and, five seconds later,
// if still nobody has come, leaves the room (so no one can join a dead room) and plays the
// computer for the fall-back's own fee (match::TableTiers::kFallBackFee), never for a fee left
// over from an offline table chosen earlier. The fall-back is a wager like a table's
// (economy::WagerGate): while the store cannot save, or the balance does not cover the fee, the
// player waits on in the room and is told why. A match that starts during the notice is kept.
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

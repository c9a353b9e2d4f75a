#pragma once
// Online match: the fall-back to the computer. When no opponent has joined this room within
// `time` seconds and the match has not started, the player is told so and, five seconds later,
// if still nobody has come, leaves the room (so no one can join a dead room) and plays the
// computer for the fall-back's own fee (match::TableTiers::kFallBackFee), never for a fee left
// over from an offline table chosen earlier. A balance that does not cover that fee stays
// waiting in the room. A match that starts during the notice is kept.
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
  bool CoversTheFee() const;
  platform::Routine LoadAiScene();
};

}  // namespace online

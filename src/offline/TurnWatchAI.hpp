#pragma once
// Offline match against the computer: tells the match screen what the seats, the pockets and the
// racks say. A new turn holder (or ball in hand granted) shows the turn; a handover with ball in
// hand shows the foul that caused it (a scratch seen during the shot, else a ball of the other
// group); the end of the match shows the winner screen, after the foul line when the shooter
// lost on the black.
//
// Lives on the pocket catcher (with ShredderAI): the cue ball's fall into it is the scratch, seen
// as the trigger notice, before any seat's frame step can resolve the shot.
#include <cstdint>

#include "match/Foul.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Collider;
}

namespace match {
class TurnDisplay;
class WinnerScreen;
}  // namespace match

namespace offline {

class GameManagerAI;
class PlayerAI;
class ShredderAI;

class TurnWatchAI : public platform::Component {
 public:
  platform::Ref<match::TurnDisplay> display;        // scene
  platform::Ref<match::WinnerScreen> winnerScreen;  // scene

  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  void WatchTurn();
  void WatchEnd();
  const PlayerAI* TurnHolder() const;
  const PlayerAI* LocalSeat() const;
  match::Foul EndingFoul(std::int32_t shooter, bool shooterWon) const;
  std::int32_t RackCount(std::int32_t seat) const;

  platform::Ref<GameManagerAI> manager;
  platform::Ref<ShredderAI> shredder;
  std::int32_t shownSeat = 0;
  bool shownInHand = false;
  bool scratched = false;
  bool started = false;
  bool ended = false;
};

}  // namespace offline

#pragma once
// The screen over the table for the few seconds between the end of a match and the return to
// the table choice: who won, the foul that lost it (the black early or in the wrong pocket) and
// the prize. Hidden until the match state names a winner. It also leaves what the match came to
// (LastResult) for the table choice, and clears the last one when a match begins.
#include <cstdint>
#include <functional>

#include "match/BoardLink.hpp"
#include "match/TurnMessages.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Text;
}

namespace match {

class WinnerScreen : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panel;  // scene
  platform::Ref<platform::Text> title;        // scene
  platform::Ref<platform::Text> reason;       // scene
  platform::Ref<platform::Text> prize;        // scene
  Opponent opponent;                          // scene
  std::function<std::int64_t()> prizeCoins;   // scene: what the winner takes
  std::function<std::int64_t()> feeCoins;     // scene: what the loser paid

  bool Shown() const { return panel && panel->ActiveSelf(); }

  void Start() override;
  void Update() override;

 private:
  void Show(const MatchState& state);

  BoardLink board;
};

}  // namespace match

#include "match/WinnerScreen.hpp"

#include "match/LastResult.hpp"
#include "match/ShotReplay.hpp"
#include "platform/App.hpp"
#include "platform/core/SceneWiring.hpp"
#include "platform/ui/Text.hpp"

namespace match {

void WinnerScreen::Start() {
  platform::SceneWiring::Expect(*this, static_cast<bool>(panel), "panel");
  platform::SceneWiring::Expect(*this, static_cast<bool>(title), "title");
  platform::SceneWiring::Expect(*this, static_cast<bool>(reason), "reason");
  platform::SceneWiring::Expect(*this, static_cast<bool>(prize), "prize");
  if (panel) panel->SetActive(false);
  GetApp().Context().Get<LastResult>().text.clear();
}

void WinnerScreen::Update() {
  const MatchState& state = board.In(GetScene());
  // Out of the way while the last shot is replayed, back after it.
  if (ShotReplay::Running(GetScene())) {
    if (panel) panel->SetActive(false);
    return;
  }
  if (state.winner == MatchState::kNoSeat || Shown()) return;
  Show(state);
}

void WinnerScreen::Show(const MatchState& state) {
  const TurnMessages messages(opponent);
  if (title) title->SetText(messages.WinnerTitle(state.winner == state.localSeat));
  // Only the foul that ended the match; an earlier shot's foul is no reason for the result.
  const bool lostOnAFoul = TurnMessages::LosesTheMatch(state.foul);
  if (reason) reason->SetText(lostOnAFoul ? messages.FoulLine(state.foul, state.foulBy == state.localSeat) : "");
  const std::int64_t won = prizeCoins ? prizeCoins() : 0;
  if (prize) prize->SetText(TurnMessages::PrizeLine(won));
  if (panel) panel->SetActive(true);
  const bool localWon = state.winner == state.localSeat;
  GetApp().Context().Get<LastResult>().text =
      TurnMessages::ResultLine(localWon, localWon ? won : (feeCoins ? feeCoins() : 0));
}

}  // namespace match

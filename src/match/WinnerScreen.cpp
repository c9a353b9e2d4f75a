#include "match/WinnerScreen.hpp"

#include "platform/ui/Text.hpp"

namespace match {

void WinnerScreen::Start() {
  if (panel) panel->SetActive(false);
}

void WinnerScreen::Update() {
  const MatchState& state = board.In(GetScene());
  if (state.winner == MatchState::kNoSeat || Shown()) return;
  Show(state);
}

void WinnerScreen::Show(const MatchState& state) {
  const TurnMessages messages(opponent);
  if (title) title->SetText(messages.WinnerTitle(state.winner == state.localSeat));
  // Only the foul that ended the match; an earlier shot's foul is no reason for the result.
  const bool lostOnAFoul = TurnMessages::LosesTheMatch(state.foul);
  if (reason) reason->SetText(lostOnAFoul ? messages.FoulLine(state.foul, state.foulBy == state.localSeat) : "");
  if (prize) prize->SetText(TurnMessages::PrizeLine(prizeCoins ? prizeCoins() : 0));
  if (panel) panel->SetActive(true);
}

}  // namespace match

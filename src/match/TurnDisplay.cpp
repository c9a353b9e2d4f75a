/*
 * Polls the match state each frame and turns its changes into lit panels, a banner and a foul
 * line. Follow compares the state with what it last saw and calls the Show methods on a
 * difference; the banner and the foul line each get a deadline on the app's clock, and Update
 * hides them once it has passed. The seen values and litSeat are what keeps one event from being
 * shown again every frame.
 */
#include "match/TurnDisplay.hpp"

#include <cstddef>
#include <string>

#include "platform/App.hpp"
#include "platform/core/SceneWiring.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace match {

void TurnDisplay::Start() {
  for (std::size_t seat = 0; seat < frames.size(); ++seat) {
    platform::SceneWiring::Expect(*this, static_cast<bool>(frames[seat]), "frame for seat " + std::to_string(seat + 1));
    platform::SceneWiring::Expect(*this, static_cast<bool>(shades[seat]), "shade for seat " + std::to_string(seat + 1));
  }
  platform::SceneWiring::Expect(*this, static_cast<bool>(bannerPanel), "banner panel");
  platform::SceneWiring::Expect(*this, static_cast<bool>(bannerText), "banner text");
  platform::SceneWiring::Expect(*this, static_cast<bool>(foulPanel), "foul panel");
  platform::SceneWiring::Expect(*this, static_cast<bool>(foulText), "foul text");
  Light(0);
  Show(bannerPanel, false);
  Show(foulPanel, false);
}

void TurnDisplay::Update() {
  // Follow comes before the deadlines are read: a banner raised in this frame already has its new
  // deadline and is not hidden at once.
  Follow(board.In(GetScene()));
  const double now = Now();
  if (now >= bannerUntil) Show(bannerPanel, false);
  if (now >= foulUntil) Show(foulPanel, false);
}

// A foul and the turn it hands over arrive together: the foul line, then the turn's banner.
void TurnDisplay::Follow(const MatchState& state) {
  localSeat = state.localSeat;
  if (seenWinner) return;
  // A count is compared, not the foul itself, so two fouls of the same kind in a row are told as
  // two.
  const bool judgedNow = state.shotsJudged != seenJudgements;
  if (judgedNow) {
    seenJudgements = state.shotsJudged;
    ShowFoul(state.foul, state.foulBy);
  }
  if (state.winner != MatchState::kNoSeat) {
    seenWinner = true;
    // A win on a clean shot leaves no foul to tell; the black that lost is judged with the win.
    if (!judgedNow) ShowFoul(Foul::None, MatchState::kNoSeat);
    ShowNobody();
    return;
  }
  // Only the moment ball in hand is given counts. Without seenInHand the banner would be raised
  // anew every frame while it lasts; with it, a seat already lit still gets a banner when it is
  // given the ball.
  const bool newlyInHand = state.ballInHand && !seenInHand;
  seenInHand = state.ballInHand;
  if (state.turn != MatchState::kNoSeat && (state.turn != litSeat || newlyInHand)) {
    ShowTurn(state.turn, state.ballInHand);
  }
}

void TurnDisplay::ShowTurn(std::int32_t seat, bool ballInHand) {
  Light(seat);
  const TurnMessages messages(opponent);
  if (bannerText) bannerText->SetText(messages.Banner(seat == localSeat, ballInHand));
  Show(bannerPanel, true);
  bannerUntil = Now() + kBannerSeconds;
  ++moments;
}

void TurnDisplay::ShowTimeUp() {
  if (seenWinner) return;
  if (bannerText) bannerText->SetText(TurnMessages::kTimeUp);
  Show(bannerPanel, true);
  // litSeat stays as it is, so Follow replaces this banner once the turn goes to the other seat.
  bannerUntil = Now() + kBannerSeconds;
  ++moments;
}

// A clean shot takes an earlier foul's line away: it no longer tells what just happened.
void TurnDisplay::ShowFoul(Foul foul, std::int32_t offender) {
  if (foul == Foul::None) {
    Show(foulPanel, false);
    foulUntil = 0.0;
    return;
  }
  const TurnMessages messages(opponent);
  if (foulText) foulText->SetText(messages.FoulLine(foul, offender == localSeat));
  Show(foulPanel, true);
  foulUntil = Now() + kFoulSeconds;
  ++moments;
}

void TurnDisplay::ShowNobody() {
  Light(0);
  Show(bannerPanel, false);
  bannerUntil = 0.0;
  ++moments;
}

// Seat 0 lights nobody: both panels plain.
void TurnDisplay::Light(std::int32_t seat) {
  litSeat = seat;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::int32_t panelSeat = static_cast<std::int32_t>(i) + 1;
    if (frames[i]) frames[i]->SetEnabled(panelSeat == seat);
    // For seat 1, frame 1 and shade 2 are on; for seat 0, no frame and no shade.
    if (shades[i]) shades[i]->SetEnabled(seat != 0 && panelSeat != seat);
  }
}

void TurnDisplay::Show(const platform::Ref<platform::GameObject>& panel, bool shown) {
  // Update asks for this every frame after a deadline, so SetActive is called only on a real
  // change.
  if (panel && panel->ActiveSelf() != shown) panel->SetActive(shown);
}

double TurnDisplay::Now() const { return GetApp().GetClock().Now(); }

}  // namespace match

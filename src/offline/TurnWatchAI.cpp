/*
 * Polls the seats and the game manager each frame and passes what changed to the turn display and
 * the winner screen. While the manager reports a running game, the current holder is compared with
 * the last one shown; once a game that was seen running stops, the ending is shown a single time.
 * The scratch flag is raised by the trigger notice between those polls and is used up when the
 * next change of turn is shown.
 */
#include "offline/TurnWatchAI.hpp"

#include "match/TurnDisplay.hpp"
#include "match/TurnMessages.hpp"
#include "match/WinnerScreen.hpp"
#include "offline/BallAI.hpp"
#include "offline/BallsUIAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/ShredderAI.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"

namespace offline {

void TurnWatchAI::Start() {
  if (auto* found = GetScene().FindObjectOfType<GameManagerAI>()) manager = platform::RefTo(*found);
  if (auto* found = GetScene().FindObjectOfType<ShredderAI>()) shredder = platform::RefTo(*found);
}

void TurnWatchAI::Update() {
  if (ended || !manager) return;
  if (manager->gameStarted) {
    // Remembered so that the frames before the game begins are not taken for its end.
    started = true;
    WatchTurn();
  } else if (started) {
    WatchEnd();
  }
}

void TurnWatchAI::OnTriggerEnter(platform::Collider& other) {
  const BallAI* ball = other.GetObject().GetComponent<BallAI>();
  if (ball && ball->IsCueBall()) scratched = true;
}

void TurnWatchAI::WatchTurn() {
  const PlayerAI* holder = TurnHolder();
  const std::int32_t seat = holder ? holder->id : 0;
  const bool inHand = holder && holder->freeBall;
  const bool handedOver = seat != shownSeat;
  const bool newlyInHand = inHand && !shownInHand;
  shownInHand = inHand;
  if (!handedOver && !newlyInHand) return;
  // shownSeat still names the previous holder here, the one who fouled, so this has to run before
  // it is updated below. It is 0 before the first turn, so ball in hand at the opening shows no
  // foul.
  if (display && inHand && shownSeat != 0) {
    display->ShowFoul(scratched ? match::Foul::Scratch : match::Foul::OtherGroup, shownSeat);
  }
  if (display) display->ShowTurn(seat, inHand);
  shownSeat = seat;
  scratched = false;
}

void TurnWatchAI::WatchEnd() {
  ended = true;
  const PlayerAI* local = LocalSeat();
  const bool localWon = local && local->isWinner;
  const std::int32_t localSeat = local ? local->id : 1;
  const std::int32_t shooter = manager->playerHasTurn;
  // One of the two seats wins, so the shooter won exactly when both sides agree: with local seat 1
  // losing and seat 2 shooting, false == false gives true.
  const bool shooterWon = localWon == (shooter == localSeat);
  if (display) {
    display->ShowFoul(EndingFoul(shooter, shooterWon), shooter);
    display->ShowNobody();
  }
  if (!winnerScreen) return;
  const match::TurnMessages messages(display ? display->opponent : match::Opponent{});
  winnerScreen->Show(messages.WinnerTitle(localWon), match::TurnMessages::PrizeLine(2LL * manager->wage));
}

// A shooter who loses on the black potted it before the group was cleared, or (with the group
// cleared) into a pocket other than the one it called.
match::Foul TurnWatchAI::EndingFoul(std::int32_t shooter, bool shooterWon) const {
  if (shooterWon || !shredder || !shredder->blackBallScored) return match::Foul::None;
  return RackCount(shooter) < BallsUIAI::kFullRack ? match::Foul::BlackEarly : match::Foul::BlackWrongPocket;
}

std::int32_t TurnWatchAI::RackCount(std::int32_t seat) const {
  for (const BallsUIAI* rack : GetScene().FindObjectsOfType<BallsUIAI>()) {
    if (rack->player == seat) return rack->scoredBalls;
  }
  return 0;
}

const PlayerAI* TurnWatchAI::TurnHolder() const {
  for (const PlayerAI* seat : GetScene().FindObjectsOfType<PlayerAI>()) {
    if (seat->hasTurn) return seat;
  }
  return nullptr;
}

const PlayerAI* TurnWatchAI::LocalSeat() const {
  for (const PlayerAI* seat : GetScene().FindObjectsOfType<PlayerAI>()) {
    if (seat->isLocal) return seat;
  }
  return nullptr;
}

}  // namespace offline

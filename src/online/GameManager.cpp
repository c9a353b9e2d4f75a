/*
 * Plays one device's side of a refereed online match: intents go out through Intend, and the
 * service's answers come back through the handlers registered in Awake. A match state is parked in
 * pending and applied at once or from Update, so that a ruling with rest positions need not cut
 * off a shot still rolling here. Apply writes balls, shared state and outcome together, and a
 * deciding ruling runs on through ShowOutcome, PayOutcome and EndMatch. The flags shotSent,
 * shotInFlight and firedOnClock follow one shot from the local strike to its rest ruling, and
 * ending keeps the timed exits from starting twice.
 */
#include "online/GameManager.hpp"

#include <algorithm>
#include <cmath>

#include "art/GamePictures.hpp"
#include "economy/Bank.hpp"
#include "economy/SavedData.hpp"
#include "match/MatchTags.hpp"
#include "match/ShotReplay.hpp"
#include "match/TurnDisplay.hpp"
#include "match/TurnMessages.hpp"
#include "match/WinnerScreen.hpp"
#include "online/Ball.hpp"
#include "online/LaunchButton.hpp"
#include "online/MatchLedger.hpp"
#include "online/Table.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneWiring.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/net/NetworkView.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Text.hpp"

namespace online {

using platform::Vec3;
using referee::MatchCalls;
using referee::Outcome;

// SetAvatars_RPC checks numbers against the service's count only; equal counts mean that a number
// passing there also lies within the pictures.
static_assert(MatchCalls::kAvatarCount == art::GamePictures::kAvatarCount, "the service takes every avatar");

namespace {
// The name is the winner's, so the line gives the other player's mistake or departure as the
// reason. A void match ignores the name.
std::string WinText(Outcome outcome, const std::string& name) {
  switch (outcome) {
    case Outcome::BlackBallEarly:
      return "Black ball scored. " + name + " won!";
    case Outcome::WrongHole:
      return "Player put black ball to wrong hole. " + name + " won!";
    case Outcome::Departure:
      return "Opponent left the game. " + name + " won!";
    case Outcome::Void:
      return GameManager::kVoidMatch;
    case Outcome::Won:
    case Outcome::None:
      break;
  }
  return name + " won!";
}
}  // namespace

platform::NetworkClient& GameManager::Client() const { return GetApp().Network(); }

// The component is dereferenced unchecked, so the manager's object must carry a NetworkView.
platform::NetworkView& GameManager::View() const { return *GetObject().GetComponent<platform::NetworkView>(); }

void GameManager::Awake() {
  platform::NetworkView& view = View();
  view.RegisterRpc(MatchCalls::kGameStarted, *this, &GameManager::SetGameStarted_RPC, platform::RpcKind::Setter);
  view.RegisterRpc(MatchCalls::kMatchState, *this, &GameManager::SetMatchState_RPC, platform::RpcKind::Setter);
  view.RegisterRpc(MatchCalls::kShotPlayed, *this, &GameManager::ShotPlayed_RPC);
  view.RegisterRpc(MatchCalls::kCueBallPlaced, *this, &GameManager::CueBallPlaced_RPC, platform::RpcKind::Setter);
  view.RegisterRpc(MatchCalls::kAvatars, *this, &GameManager::SetAvatars_RPC, platform::RpcKind::Setter);
  view.RegisterRpc(MatchCalls::kSeatAway, *this, &GameManager::SeatAway_RPC);
  view.RegisterRpc(MatchCalls::kSeatBack, *this, &GameManager::SeatBack_RPC);
}

void GameManager::Start() {
  platform::SceneWiring::Expect(*this, static_cast<bool>(wageUI), "prize text");
  // The wage has to be known before the prize is shown, because Stakes looks the tier up by its
  // fee.
  TakeWageFromLobby();
  if (wageUI) wageUI->SetText(std::to_string(Stakes().Prize()));
  Number();
  Intend(MatchCalls::kSetAvatar, {economy::SavedData::GetAvatar(GetApp().Store())});
}

// Goes to the service, not to the other device. The match state does not change here; it changes
// when the service answers.
void GameManager::Intend(const char* method, const platform::NetArgs& args) {
  View().Call(method, platform::Delivery::Service, args);
}

// By the lobby's name: each device holds one descriptor per name, so this tells them apart as
// surely as their identity does.
void GameManager::TakeWageFromLobby() {
  const platform::LobbyHandle& lobby = Client().CurrentLobby();
  if (!lobby) return;
  // With no lobby, or a lobby name that matches no tier, wage keeps the value it had.
  if (const match::TableTier* stakes = match::TableTiers::ForLobby(lobby->name)) wage = stakes->fee;
}

// By actor order, which the service hands out in order of arrival and which never changes.
void GameManager::Number() {
  const std::int32_t mine = Client().LocalActor();
  const auto& players = Client().Players();
  // One more than the number of players with a lower actor. With actors 3 and 7 in the room, actor
  // 3 counts none and is player 1, and actor 7 counts one and is player 2.
  localNumber = 1 + static_cast<std::int32_t>(
                        std::count_if(players.begin(), players.end(), [&](const auto& p) { return p.actor < mine; }));
  State().localSeat = localNumber;
}

void GameManager::SeatPlayers() {
  // Called every frame and again when the match starts. A filled second seat marks the work as
  // done, so the seats are taken once and stay fixed even if a player leaves the room.
  if (seatActors[1] != 0 || !Client().InRoom()) return;
  std::vector<std::int32_t> actors;
  for (const platform::RoomPlayer& player : Client().Players()) actors.push_back(player.actor);
  if (actors.size() < 2) return;
  // The same order Number counts by, so index 0 is player 1 on both devices.
  std::sort(actors.begin(), actors.end());
  seatActors[0] = actors[0];
  seatActors[1] = actors[1];
  for (const platform::RoomPlayer& player : Client().Players()) {
    if (player.actor == actors[0]) seatNames[0] = player.name.substr(0, kMaxNameLength);
    if (player.actor == actors[1]) seatNames[1] = player.name.substr(0, kMaxNameLength);
  }
  // Starts the wait that GiveUpUnstartedRoom measures.
  seatedAt = GetApp().GetClock().Now();
  const match::Opponent opponent{.name = NameOf(localNumber == 1 ? 2 : 1), .isComputer = false};
  if (auto* display = GetScene().FindObjectOfType<match::TurnDisplay>(true)) display->opponent = opponent;
  if (auto* screen = GetScene().FindObjectOfType<match::WinnerScreen>(true)) screen->opponent = opponent;
}

// Tries the name kept at seating, then the room's current list, then, for the local player alone,
// the saved username. An opponent who is not seated yet is looked up as -1 rather than by a real
// actor, which leads to the empty name.
std::string GameManager::NameOf(std::int32_t player) const {
  if (!seatNames[player == 1 ? 0 : 1].empty()) return seatNames[player == 1 ? 0 : 1];
  const std::int32_t actor = seatActors[player == 1 ? 0 : 1];
  const std::int32_t wanted = actor != 0 ? actor : (player == localNumber ? Client().LocalActor() : -1);
  for (const platform::RoomPlayer& p : Client().Players()) {
    if (p.actor == wanted) return p.name.substr(0, kMaxNameLength);
  }
  return player == localNumber ? economy::SavedData::GetUsername(GetApp().Store()).substr(0, kMaxNameLength) : "";
}

// Every handler asks this before it touches any state, so a call from another player's device is
// counted and logged but changes nothing.
bool GameManager::FromService(const char* call) {
  if (Client().CallSender() == MatchCalls::kServiceSender) return true;
  Refuse(std::string(call) + " from actor " + std::to_string(Client().CallSender()) + ": only the service sends it");
  return false;
}

void GameManager::Refuse(const std::string& why) {
  ++counters.refused;
  GetLog().Debug("refused " + why);
}

// The order matters. ApplyPendingRuling may set a new deadline, and FireWhenClockRunsOut reads the
// shotClock that CountDown derives from it. Without CountDown between them, a 0 left from the last
// turn would fire the new turn's shot at once.
void GameManager::Update() {
  SeatPlayers();
  ApplyPendingRuling();
  CountDown();
  FireWhenClockRunsOut();
  GiveUpUnstartedRoom();
  ShowAwayCountdown();
}

bool GameManager::Waiting() const { return opponentBackBy.has_value() || Client().Rejoining(); }

void GameManager::ShowAwayCountdown() {
  // Once the match is decided the countdown stops writing, since it shares its text field with the
  // outcome.
  if (!opponentBackBy || Decided()) return;
  // Rounded up, so 23.2 seconds left reads 24. It stays at 0 after the grace has run out, until
  // the service reports the seat back or decides the match.
  const double left = std::max(0.0, *opponentBackBy - GetApp().GetClock().Now());
  Announce(NameOf(localNumber == 1 ? 2 : 1) + kReconnecting + std::to_string(static_cast<int>(std::ceil(left))));
}

// The service has paused the turn's clock; its next state says what is left.
void GameManager::StopClock() { State().clockDeadline.reset(); }

void GameManager::SeatAway_RPC(std::int32_t seat, float graceSeconds) {
  if (!FromService(MatchCalls::kSeatAway)) return;
  // Only the other seat can be away from this device's point of view. The finite check matters
  // because the remaining time is later converted to an int, which is undefined for NaN or
  // infinity.
  if (seat == localNumber || !std::isfinite(graceSeconds) || graceSeconds < 0.0f) {
    return Refuse("an absence no referee sends");
  }
  opponentBackBy = GetApp().GetClock().Now() + graceSeconds;
  StopClock();
}

void GameManager::SeatBack_RPC(std::int32_t seat) {
  if (!FromService(MatchCalls::kSeatBack)) return;
  // Without a recorded absence there is no countdown to remove, and clearing the text would wipe
  // some other message.
  if (seat == localNumber || !opponentBackBy) return;
  opponentBackBy.reset();
  Announce("");
}

void GameManager::GiveUpUnstartedRoom() {
  // A negative seatedAt means the seats are not both taken, so a player alone in the room may wait
  // without limit.
  if (started || ending || seatedAt < 0.0) return;
  if (GetApp().GetClock().Now() - seatedAt < kStartTimeoutSeconds) return;
  GetLog().Info("the match never started; back to the table choice");
  // Set before leaving, so a disconnect reported during the exit does not start a second one.
  ending = true;
  LeaveGame();
}

// Derived from the deadline each frame instead of being counted down, so long frames cannot make
// it drift.
void GameManager::CountDown() { shotClock = State().ClockLeft(GetApp().GetClock().Now()); }

// The shooter's own clock, as the Part of the clock says: a carried cue ball goes down where it
// is, then the shot fires at whatever power the slider holds (none if untouched).
void GameManager::FireWhenClockRunsOut() {
  // The deadline is checked besides shotClock because a stopped clock has none and must not fire.
  // firedOnClock allows one attempt until the next rest ruling clears it.
  if (!LocalHasTurn() || !State().clockDeadline || shotClock > 0.0f || firedOnClock) return;
  const Table* table = TableComponent();
  LaunchButton* power = GetScene().FindObjectOfType<LaunchButton>(true);
  // Asked before firedOnClock is set, so a ball still rolling or a missing slider only delays the
  // shot to a later frame.
  if (!table || !table->allBallsAreStill || !power) return;
  firedOnClock = true;
  WhiteBallLauncher* launcher = Launcher();
  if (launcher && launcher->freeBall) launcher->PutDownWhereItIs();
  power->LaunchBall();
}

void GameManager::Shoot(const platform::Shot& shot) {
  if (!LocalHasTurn()) return;
  // Makes LocalHasTurn false until the echo arrives, so a second shot cannot be sent meanwhile.
  // The ball is not struck here: StartShot does that from the echo.
  shotSent = true;
  Intend(MatchCalls::kShoot, MatchCalls::ShotArgs(shot));
}

// Only x and z travel; CueBallPlaced_RPC keeps the height the ball already has.
void GameManager::PlaceCueBall(Vec3 position) { Intend(MatchCalls::kPlaceCueBall, {position.x, position.z}); }

void GameManager::CallPocket(std::int32_t pocket) {
  if (!LocalHasTurn() || !Current().OnTheBlack(localNumber)) return;
  Intend(MatchCalls::kCallPocket, {pocket});
}

void GameManager::LeaveGame() {
  if (Client().InRoom()) Client().LeaveRoom();
  GetApp().Scenes().LoadScene(kLobbyScene);
}

void GameManager::SetGameStarted_RPC(bool running) {
  if (!FromService(MatchCalls::kGameStarted)) return;
  SeatPlayers();
  started = running;
  // The fee is taken on the first start only; a repeated start call finds paidEntry set and stops
  // here.
  if (!running || paidEntry) return;
  paidEntry = true;
  // Kept in a member because PayOutcome needs the same token when the match ends.
  seatToken = Client().SeatToken();
  // Without a token the ledger has nothing to file the match under, so the fee comes straight from
  // the bank, and PayOutcome pays through the bank as well.
  if (seatToken.empty()) {
    if (auto* bank = GetScene().FindObjectOfType<economy::Bank>(true)) bank->RemoveCoins(wage);
    return;
  }
  // A charge refused for want of coins leaves no line in the ledger, so the later settlement finds
  // nothing to pay. The match is played either way.
  if (!MatchLedger::Of(GetApp()).Charge({.seatToken = seatToken, .fee = wage, .prize = Stakes().Prize()})) {
    GetLog().Warning("the fee of " + std::to_string(wage) + " coins could not be taken");
  }
}

void GameManager::SetMatchState_RPC(const platform::NetArgs& args) {
  if (!FromService(MatchCalls::kMatchState)) return;
  std::optional<referee::StateCall> call = referee::StateCall::Decode(args);
  if (!call) return Refuse("a match state no referee sends");
  // Rulings take effect in the order they came: one still waiting for its animation is applied
  // before the new one takes its place, or its outcome and rest positions would be lost.
  ApplyPendingNow();
  // Asked only now, because the ruling just applied may have decided the match.
  if (Decided()) return Refuse("a match state after the outcome");
  // The arrival time serves twice: it limits the wait for the animation, and Apply counts the shot
  // clock from it. A ruling heard at 40.0 with 30 clock seconds and applied at 43.0 leaves 27.
  pending = PendingRuling{.call = std::move(*call), .arrivedAt = GetApp().GetClock().Now()};
  if (!pending->call.rest || !shotInFlight) ApplyPendingRuling();
}

// A ruling that ends a shot waits for this device's animation of it to come to rest.
void GameManager::ApplyPendingRuling() {
  if (!pending) return;
  const Table* table = TableComponent();
  // A missing table counts as not still, so the ruling then waits for the time limit.
  const bool still = table && table->allBallsAreStill;
  // A ruling that arrived at 40.0 is applied from 45.0 on, even if balls are still rolling here.
  const bool waitedEnough = GetApp().GetClock().Now() - pending->arrivedAt >= kReplayWaitSeconds;
  if (shotInFlight && pending->call.rest && !still && !waitedEnough) return;
  ApplyPendingNow();
}

// A later call from the service means its ruling holds now, whether or not the animation has ended.
void GameManager::ApplyPendingNow() {
  if (!pending) return;
  const PendingRuling ruling = std::move(*pending);
  // Emptied before Apply runs, so the same ruling cannot be applied a second time from within it.
  pending.reset();
  Apply(ruling);
}

void GameManager::Apply(const PendingRuling& pendingRuling) {
  const referee::StateCall& call = pendingRuling.call;
  // Only a ruling with rest positions ends a shot. One without them leaves the shot flags alone
  // and changes just the state and the clock.
  if (call.rest) {
    ApplyRest(*call.rest);
    shotInFlight = false;
    shotSent = false;
    firedOnClock = false;
  }
  match::MatchState& state = State();
  // The whole state is replaced below, but localSeat belongs to this device and has to be carried
  // over.
  const std::int32_t seat = state.localSeat;
  // Compared before the state is overwritten; afterwards both sides would be the same.
  const bool newlySettled = !state.groupsSettled && call.ruling.state.groupsSettled;
  state = call.ruling.state;
  state.localSeat = seat;
  // Counted from when this device heard it: the network's delay is the shooter's to keep.
  if (!call.ruling.Decided()) state.clockDeadline = pendingRuling.arrivedAt + call.clockSeconds;
  outcome = call.ruling.outcome;
  // The outcome goes first: a ruling that settles the groups and also ends the match shows no
  // group line, as both use the same text field.
  if (Decided()) {
    ShowOutcome();
  } else if (newlySettled) {
    TellGroup();
  }
}

void GameManager::ApplyRest(const std::vector<referee::BallRest>& rest) {
  // Inactive balls are included, so a ball that is hidden here but on the referee's table comes
  // back.
  for (Ball* ball : Balls(true)) {
    const std::int32_t index = ball->IsCueBall() ? referee::RestPositions::kCueBall : ball->Index();
    auto found = std::find_if(rest.begin(), rest.end(), [&](const referee::BallRest& r) { return r.index == index; });
    // The list is taken as complete: a ball missing from it is off the table.
    ball->GetObject().SetActive(found != rest.end());
    if (found == rest.end()) continue;
    ball->GetTransform().SetPosition(found->position);
    if (platform::Rigidbody* body = ball->Body()) {
      // A ball still moving when the wait ran out would otherwise roll away from its ruled
      // position.
      body->SetVelocity(Vec3(0.0f));
      body->SetAngularVelocity(Vec3(0.0f));
    }
  }
}

void GameManager::ShotPlayed_RPC(std::int32_t seat, Vec3 cueBall, float heading, float speed, float tipX, float tipY) {
  if (!FromService(MatchCalls::kShotPlayed)) return;
  // The waiting ruling must land first: the turn check below reads the state it brings, and its
  // rest positions would otherwise be laid over the new shot.
  ApplyPendingNow();
  const platform::Shot shot{.heading = heading, .speed = speed, .tipX = tipX, .tipY = tipY};
  if (!Playing() || seat != State().turn || !platform::IsFinite(cueBall) || !referee::MatchReferee::Playable(shot)) {
    return Refuse("an echo of a shot no referee sends");
  }
  StartShot(cueBall, shot);
}

void GameManager::StartShot(Vec3 cueBall, const platform::Shot& shot) {
  shotInFlight = true;
  shotSent = false;
  State().ballInHand = false;
  State().clockDeadline.reset();
  ++counters.shots;
  WhiteBallLauncher* launcher = Launcher();
  // The shot already counts as in flight, so even with nothing to animate here its ruling is still
  // awaited and ends it.
  if (!launcher) return;
  launcher->freeBall = false;
  // Both devices strike from the service's position, not from wherever the ball lies locally, so
  // their animations begin alike.
  launcher->GetTransform().SetPosition(cueBall);
  // A kinematic body ignores forces and impulses, so this comes before the strike.
  if (platform::Rigidbody* body = launcher->Body()) body->SetKinematic(false);
  launcher->StrikeCueBall(shot);
}

void GameManager::CueBallPlaced_RPC(float x, float z) {
  if (!FromService(MatchCalls::kCueBallPlaced)) return;
  WhiteBallLauncher* launcher = Launcher();
  // The placer's own drag goes on; its next placement is answered in turn.
  if (!launcher || launcher->freeBall || shotInFlight || !std::isfinite(x) || !std::isfinite(z)) return;
  launcher->GetTransform().SetPosition({x, launcher->GetTransform().Position().y, z});
}

void GameManager::SetAvatars_RPC(std::int32_t avatar1, std::int32_t avatar2) {
  if (!FromService(MatchCalls::kAvatars)) return;
  const auto known = [](std::int32_t avatar) { return avatar >= 0 && avatar < MatchCalls::kAvatarCount; };
  // Both numbers are checked before either is stored, so a refused call leaves the old pair whole.
  if (!known(avatar1) || !known(avatar2)) return Refuse("an avatar the game does not have");
  avatars[0] = avatar1;
  avatars[1] = avatar2;
}

void GameManager::ShowOutcome() {
  const std::int32_t winner = State().winner;
  State().clockDeadline.reset();
  Announce(WinText(outcome, NameOf(winner)));
  opponentBackBy.reset();
  PayOutcome();
  EndMatch();
}

platform::SettleResult GameManager::LocalResult() const {
  // Asked before the winner, which means nothing in a void match.
  if (outcome == Outcome::Void) return platform::SettleResult::Void;
  return State().winner == localNumber ? platform::SettleResult::Won : platform::SettleResult::Lost;
}

// Nobody won: each device takes its own fee back. A match charged under its seat's token is
// settled through the ledger, which pays it once however often it is told.
void GameManager::PayOutcome() {
  if (prizePaid) return;
  prizePaid = true;
  if (!seatToken.empty()) {
    // SettleLive rather than Settle, because the outcome is already on this screen and needs no
    // notice for later.
    MatchLedger::Of(GetApp()).SettleLive(seatToken, LocalResult());
    return;
  }
  // Without a token, a void match returns the wage only if it was taken, the winner gets the prize
  // and the loser nothing.
  const std::int32_t payment = outcome == Outcome::Void        ? (paidEntry ? wage : 0)
                               : State().winner == localNumber ? Stakes().Prize()
                                                               : 0;
  if (auto* bank = GetScene().FindObjectOfType<economy::Bank>(true); bank && payment > 0) bank->AddCoins(payment);
}

void GameManager::EndMatch() {
  if (ending) return;
  ending = true;
  started = false;
  StartRoutine(ReturnTo(connectionLost ? kMenuScene : kLobbyScene));
}

// The scene name is taken by value: the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
platform::Routine GameManager::ReturnTo(std::string scene) {
  co_await platform::Wait{kReturnSeconds};
  // A replay of the last shot, begun on the winner screen, is watched to its end.
  while (match::ShotReplay::Running(GetScene())) co_await platform::Wait{};
  // After a lost connection there may be no room left to leave.
  if (Client().InRoom()) Client().LeaveRoom();
  GetApp().Scenes().LoadScene(scene);
}

void GameManager::OnDisconnected(const std::string&) {
  if (ending) return;
  connectionLost = true;
  // Asked before started is cleared below, since Playing reads it. With a token the ledger can
  // still settle the match later; without one there is nothing to settle it by.
  if (Playing()) Announce(seatToken.empty() ? kConnectionLost : kSettledLater);
  // From here EndMatch does nothing, so the menu stays the destination.
  ending = true;
  started = false;
  StartRoutine(ReturnTo(kMenuScene));
}

void GameManager::OnLinkInterrupted() {
  if (!Playing()) return;
  // Drops the deadline so the clock cannot fire a shot while the link is down.
  StopClock();
  Announce(kTryingToGetBack);
}

void GameManager::OnRejoined() {
  // Only the message is removed; the clock runs again once a new state brings a deadline.
  if (Playing()) Announce("");
}

void GameManager::Announce(const std::string& text) {
  if (platform::Text* field = InfoText()) field->SetText(text);
}

void GameManager::TellGroup() {
  const std::string text(match::TurnMessages::GroupLine(State().Group(localNumber)));
  Announce(text);
  StartRoutine(EraseAfterSeconds(text));
}

// Only its own message: the outcome, once it shows, stays.
platform::Routine GameManager::EraseAfterSeconds(std::string text) {
  co_await platform::Wait{kInfoSeconds};
  platform::Text* field = InfoText();
  if (field && field->GetText() == text) field->SetText("");
}

platform::Text* GameManager::InfoText() const {
  platform::GameObject* info = GetScene().FindWithTag(match::MatchTags::kInfoText);
  return info ? info->GetComponent<platform::Text>() : nullptr;
}

Table* GameManager::TableComponent() const { return GetScene().FindObjectOfType<Table>(); }

WhiteBallLauncher* GameManager::Launcher() const { return GetScene().FindObjectOfType<WhiteBallLauncher>(); }

std::vector<Ball*> GameManager::Balls(bool includeInactive) const {
  return GetScene().FindObjectsOfType<Ball>(includeInactive);
}

}  // namespace online

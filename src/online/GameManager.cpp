#include "online/GameManager.hpp"

#include <algorithm>
#include <cmath>

#include "economy/Bank.hpp"
#include "economy/SavedData.hpp"
#include "match/MatchTags.hpp"
#include "match/TurnDisplay.hpp"
#include "match/TurnMessages.hpp"
#include "match/WinnerScreen.hpp"
#include "online/Ball.hpp"
#include "online/RestPositions.hpp"
#include "online/Table.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/net/NetworkView.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Text.hpp"

namespace online {

using platform::Delivery;
using platform::RemoteCall;
using platform::Vec3;

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Horizontal(Vec3 v) { return std::hypot(v.x, v.z); }

std::string WinText(Outcome outcome, const std::string& name) {
  switch (outcome) {
    case Outcome::BlackBallEarly:
      return "Black ball scored. " + name + " won!";
    case Outcome::WrongHole:
      return "Player put black ball to wrong hole. " + name + " won!";
    case Outcome::Departure:
      return "Opponent left the game. " + name + " won!";
    case Outcome::Won:
    case Outcome::None:
      break;
  }
  return name + " won!";
}
}  // namespace

platform::NetworkClient& GameManager::Client() const { return GetApp().Network(); }

platform::NetworkView& GameManager::View() const { return *GetObject().GetComponent<platform::NetworkView>(); }

void GameManager::Awake() {
  platform::NetworkView& view = View();
  view.RegisterRpc("SetGameStarted_RPC", *this, &GameManager::SetGameStarted_RPC, platform::RpcKind::Setter);
  view.RegisterRpc("SetMatchState_RPC", *this, &GameManager::SetMatchState_RPC, platform::RpcKind::Setter);
  view.RegisterRpc("SetTimer_RPC", *this, &GameManager::SetTimer_RPC, platform::RpcKind::Setter);
  view.RegisterRpc("SetAvatar_RPC", *this, &GameManager::SetAvatar_RPC);
  view.RegisterRpc("Choose_RPC", *this, &GameManager::Choose_RPC);
  view.RegisterRpc("Disconnect_RPC", *this, &GameManager::Disconnect_RPC);
  view.RegisterRpc("SendVelocity_RPC", *this, &GameManager::SendVelocity_RPC);
  view.RegisterRpc("SetPosition_RPC", *this, &GameManager::SetPosition_RPC);
}

void GameManager::Start() {
  TakeWageFromLobby();
  if (wageUI) wageUI->SetText(std::to_string(Stakes().Prize()));
  Number();
  RemoteCall(View(), "SetAvatar_RPC", Delivery::AllBuffered, economy::SavedData::GetAvatar(GetApp().Store()));
}

// By the lobby's name: each device holds one descriptor per name, so this tells them apart as
// surely as their identity does.
void GameManager::TakeWageFromLobby() {
  const platform::LobbyHandle& lobby = Client().CurrentLobby();
  if (!lobby) return;
  if (const match::TableTier* stakes = match::TableTiers::ForLobby(lobby->name)) wage = stakes->fee;
}

// By actor order, which the service hands out in order of arrival and which never changes.
void GameManager::Number() {
  const std::int32_t mine = Client().LocalActor();
  const auto& players = Client().Players();
  localNumber = 1 + static_cast<std::int32_t>(
                        std::count_if(players.begin(), players.end(), [&](const auto& p) { return p.actor < mine; }));
  State().localSeat = localNumber;
}

void GameManager::SeatPlayers() {
  if (seatActors[1] != 0 || !Client().InRoom()) return;
  std::vector<std::int32_t> actors;
  for (const platform::RoomPlayer& player : Client().Players()) actors.push_back(player.actor);
  if (actors.size() < 2) return;
  std::sort(actors.begin(), actors.end());
  seatActors[0] = actors[0];
  seatActors[1] = actors[1];
  for (const platform::RoomPlayer& player : Client().Players()) {
    if (player.actor == actors[0]) seatNames[0] = player.name.substr(0, kMaxNameLength);
    if (player.actor == actors[1]) seatNames[1] = player.name.substr(0, kMaxNameLength);
  }
  seatedAt = GetApp().GetClock().Now();
  const match::Opponent opponent{.name = NameOf(localNumber == 1 ? 2 : 1), .isComputer = false};
  if (auto* display = GetScene().FindObjectOfType<match::TurnDisplay>(true)) display->opponent = opponent;
  if (auto* screen = GetScene().FindObjectOfType<match::WinnerScreen>(true)) screen->opponent = opponent;
}

std::string GameManager::NameOf(std::int32_t player) const {
  if (!seatNames[player == 1 ? 0 : 1].empty()) return seatNames[player == 1 ? 0 : 1];
  const std::int32_t actor = seatActors[player == 1 ? 0 : 1];
  const std::int32_t wanted = actor != 0 ? actor : (player == localNumber ? Client().LocalActor() : -1);
  for (const platform::RoomPlayer& p : Client().Players()) {
    if (p.actor == wanted) return p.name.substr(0, kMaxNameLength);
  }
  return player == localNumber ? economy::SavedData::GetUsername(GetApp().Store()).substr(0, kMaxNameLength) : "";
}

std::int32_t GameManager::SenderNumber() const {
  const std::int32_t sender = Client().CallSender();
  if (sender == seatActors[0] && sender != 0) return 1;
  if (sender == seatActors[1] && sender != 0) return 2;
  return 0;
}

bool GameManager::FromReferee(const char* call) {
  if (SenderNumber() == 1 || (seatActors[0] == 0 && Client().CallSender() == Client().LocalActor() && IsLeader()))
    return true;
  Refuse(std::string(call) + " from actor " + std::to_string(Client().CallSender()) + ", who is not the referee");
  return false;
}

void GameManager::Refuse(const std::string& why) {
  ++counters.refused;
  GetLog().Debug("refused " + why);
}

void GameManager::Update() {
  SeatPlayers();
  if (IsLeader()) RefereeStep();
  ApplyPendingRuling();
  CountDown();
  FireWhenClockRunsOut();
  GiveUpUnstartedRoom();
}

void GameManager::RefereeStep() {
  if (connectionLost || ending) return;
  if (!started && !startSent && seatActors[1] != 0) StartMatch();
  if (!Playing()) return;
  const Table* table = TableComponent();
  const bool still = table && table->allBallsAreStill;
  if (shotInFlight && still && GetApp().GetClock().Now() - shotStartedAt >= kSettleSeconds) JudgeShot();
  if (!shotInFlight && shotClock <= -kClockGraceSeconds) PassFrozenTurn();
}

void GameManager::StartMatch() {
  startSent = true;
  RemoteCall(View(), "SetGameStarted_RPC", Delivery::AllBuffered, true);
  Ruling first = Current();
  first.state.GiveTurn(1, false);
  Broadcast(first, true, true);
}

void GameManager::JudgeShot() {
  shot.callsCount = CallsCount();
  Broadcast(ShotJudge::Judge(Current(), shot), true, true);
}

// The shooter's device is frozen, gone to the background or will not shoot: the turn passes
// as after a shot that potted nothing.
void GameManager::PassFrozenTurn() {
  const std::int32_t shooter = State().turn;
  GetLog().Info("the shot clock of player " + std::to_string(shooter) + " ran out; the turn passes");
  Broadcast(ShotJudge::Judge(Current(), ShotRecord{.shooter = shooter}), true, true);
}

void GameManager::Broadcast(const Ruling& next, bool withPositions, bool newTurn) {
  const match::MatchState& s = next.state;
  RemoteCall(View(), "SetMatchState_RPC", Delivery::AllBuffered, s.turn, s.ballInHand,
             static_cast<std::int32_t>(s.Group(1)), s.groupsGiven, s.groupsOpen, s.groupsSettled,
             Ruling::EncodePotted(s.potted), s.blackPotted, s.calledPocket, s.winner,
             static_cast<std::int32_t>(next.outcome), withPositions ? CurrentRest() : std::string());
  if (newTurn && !next.Decided()) RemoteCall(View(), "SetTimer_RPC", Delivery::AllBuffered, kShotClockSeconds);
}

std::string GameManager::CurrentRest() const {
  std::vector<BallRest> rest;
  for (Ball* ball : Balls(false)) {
    rest.push_back({.index = ball->IsCueBall() ? RestPositions::kCueBall : ball->Index(),
                    .position = ball->GetTransform().Position()});
  }
  return RestPositions::Encode(rest);
}

void GameManager::CountDown() {
  if (!Playing() || shotInFlight) return;
  shotClock -= DeltaTime();
}

// The shooter's own clock: a carried cue ball goes down where it is, then a shot with no power.
void GameManager::FireWhenClockRunsOut() {
  if (!LocalHasTurn() || shotClock > 0.0f || firedOnClock) return;
  firedOnClock = true;
  WhiteBallLauncher* launcher = Launcher();
  if (launcher && launcher->freeBall) launcher->PutDownWhereItIs();
  if (launcher) launcher->Launch(0.0f);
}

void GameManager::Shoot(Vec3 velocity, Vec3 spin) {
  RemoteCall(View(), "SendVelocity_RPC", Delivery::All, velocity, spin);
}

void GameManager::PlaceCueBall(Vec3 position) { RemoteCall(View(), "SetPosition_RPC", Delivery::All, position); }

void GameManager::CallPocket(std::int32_t pocket) {
  if (!LocalHasTurn() || !Current().OnTheBlack(localNumber)) return;
  RemoteCall(View(), "Choose_RPC", Delivery::All, pocket);
}

void GameManager::LeaveGame() {
  if (Client().InRoom()) Client().LeaveRoom();
  GetApp().Scenes().LoadScene(kLobbyScene);
}

void GameManager::BallEnteredPocket(const Ball& ball, std::int32_t pocket) {
  if (!IsLeader() || !shotInFlight || ball.IsCueBall()) return;
  const auto same = [&](const match::PotEvent& p) { return p.color == ball.ballColor && p.kind == ball.ballKind; };
  if (std::none_of(shot.potted.begin(), shot.potted.end(), same)) {
    const platform::Rigidbody* body = ball.Body();
    shot.potted.push_back(
        {.color = ball.ballColor, .kind = ball.ballKind, .pocket = pocket, .order = body ? body->FallOrder() : 0});
  }
}

void GameManager::BallPotted(const Ball& ball) {
  if (!IsLeader() || !shotInFlight) return;
  if (ball.IsCueBall()) shot.cueBallPotted = true;
}

void GameManager::SetGameStarted_RPC(bool running) {
  if (!FromReferee("SetGameStarted_RPC")) return;
  SeatPlayers();
  started = running;
  if (!running || paidEntry) return;
  paidEntry = true;
  if (auto* bank = GetScene().FindObjectOfType<economy::Bank>(true)) bank->RemoveCoins(wage);
}

void GameManager::SetMatchState_RPC(std::int32_t turn, bool ballInHand, std::int32_t group1, bool groupsGiven,
                                    bool groupsOpen, bool groupsSettled, std::string potted, bool blackPotted,
                                    std::int32_t calledPocket, std::int32_t winner, std::int32_t outcome,
                                    std::string rest) {
  if (!FromReferee("SetMatchState_RPC")) return;
  const auto pottedBalls = Ruling::DecodePotted(potted);
  Ruling next{.state = State(), .outcome = static_cast<Outcome>(outcome)};
  next.state.GiveTurn(turn, ballInHand);
  next.state.GiveGroups(1, group1 == 1 ? match::BallKind::stripe : match::BallKind::solid);
  next.state.groupsGiven = groupsGiven;
  next.state.groupsOpen = groupsOpen;
  next.state.groupsSettled = groupsSettled;
  next.state.blackPotted = blackPotted;
  next.state.calledPocket = calledPocket;
  next.state.winner = winner;
  if (pottedBalls) next.state.potted = *pottedBalls;
  const bool groupOk = group1 == 0 || group1 == 1;
  if (!pottedBalls || !groupOk || !next.Plausible() || (!rest.empty() && !RestPositions::Decode(rest))) {
    Refuse("an implausible match state");
    return;
  }
  ApplyPendingNow();
  if (Decided()) {
    Refuse("a match state after the outcome");
    return;
  }
  pending = PendingRuling{.ruling = next, .rest = std::move(rest), .arrivedAt = GetApp().GetClock().Now()};
  if (pending->rest.empty() || !shotInFlight) ApplyPendingRuling();
}

// A ruling that ends a shot waits for this device's replay of it to come to rest.
void GameManager::ApplyPendingRuling() {
  if (!pending) return;
  const Table* table = TableComponent();
  const bool still = table && table->allBallsAreStill;
  const bool waitedEnough = GetApp().GetClock().Now() - pending->arrivedAt >= kReplayWaitSeconds;
  if (shotInFlight && !pending->rest.empty() && !still && !waitedEnough) return;
  ApplyPendingNow();
}

// A later call from the referee means its ruling holds now, whether or not the replay has ended.
void GameManager::ApplyPendingNow() {
  if (!pending) return;
  const PendingRuling ruling = *pending;
  pending.reset();
  Apply(ruling);
}

void GameManager::Apply(const PendingRuling& pendingRuling) {
  if (!pendingRuling.rest.empty()) {
    ApplyRest(pendingRuling.rest);
    shotInFlight = false;
    shot = ShotRecord{.shooter = pendingRuling.ruling.state.turn};
    firedOnClock = false;
  }
  match::MatchState& state = State();
  const std::int32_t seat = state.localSeat;
  const bool newlySettled = !state.groupsSettled && pendingRuling.ruling.state.groupsSettled;
  state = pendingRuling.ruling.state;
  state.localSeat = seat;
  outcome = pendingRuling.ruling.outcome;
  if (Decided()) {
    ShowOutcome();
  } else if (newlySettled) {
    TellGroup();
  }
}

void GameManager::ApplyRest(const std::string& rest) {
  const auto balls = RestPositions::Decode(rest);
  if (!balls) return;
  for (Ball* ball : Balls(true)) {
    const std::int32_t index = ball->IsCueBall() ? RestPositions::kCueBall : ball->Index();
    auto found = std::find_if(balls->begin(), balls->end(), [&](const BallRest& r) { return r.index == index; });
    ball->GetObject().SetActive(found != balls->end());
    if (found == balls->end()) continue;
    ball->GetTransform().SetPosition(found->position);
    if (platform::Rigidbody* body = ball->Body()) {
      body->SetVelocity(Vec3(0.0f));
      body->SetAngularVelocity(Vec3(0.0f));
    }
  }
}

void GameManager::SetTimer_RPC(float seconds) {
  if (!FromReferee("SetTimer_RPC")) return;
  if (!std::isfinite(seconds) || seconds > kShotClockSeconds) {
    Refuse("a shot clock of " + std::to_string(seconds));
    return;
  }
  shotClock = seconds;
}

void GameManager::SetAvatar_RPC(std::int32_t avatar) {
  SeatPlayers();
  const std::int32_t sender = Client().CallSender();
  const std::int32_t number =
      SenderNumber() != 0 ? SenderNumber() : (sender == Client().LocalActor() ? localNumber : 0);
  if (number == 0 || avatar < 0 || avatar >= kAvatarCount) {
    Refuse("avatar " + std::to_string(avatar) + " from actor " + std::to_string(sender));
    return;
  }
  avatars[number - 1] = avatar;
}

void GameManager::Choose_RPC(std::int32_t pocket) {
  if (!IsLeader()) return;
  const std::int32_t turn = State().turn;
  if (!Playing() || shotInFlight || SenderNumber() != turn || pocket < 1 || pocket > 6 || !Current().OnTheBlack(turn)) {
    Refuse("a pocket call " + std::to_string(pocket));
    return;
  }
  Ruling next = Current();
  next.state.calledPocket = pocket;
  Broadcast(next, false, false);
}

void GameManager::Disconnect_RPC() {
  if (!FromReferee("Disconnect_RPC")) return;
  ApplyPendingNow();
  if (!Decided()) {
    Refuse("Disconnect_RPC before the outcome");
    return;
  }
  if (Client().InRoom()) Client().LeaveRoom();
}

void GameManager::SendVelocity_RPC(Vec3 velocity, Vec3 spin) {
  ApplyPendingNow();
  if (!ShotAcceptable(velocity, spin)) {
    Refuse("a shot from actor " + std::to_string(Client().CallSender()));
    // The shooter's device may already be replaying it: put every device back on the table as it is.
    if (IsLeader() && Playing() && !shotInFlight) Broadcast(Current(), true, false);
    return;
  }
  StartShot(velocity, spin);
}

bool GameManager::ShotAcceptable(Vec3 velocity, Vec3 spin) const {
  if (!Playing() || shotInFlight || SenderNumber() != State().turn) return false;
  if (!Finite(velocity) || !Finite(spin)) return false;
  return Horizontal(velocity) <= kMaxShotSpeed * 1.001f && std::abs(velocity.y) <= kMaxVerticalSpeed &&
         glm::length(spin) <= kMaxSpin;
}

void GameManager::StartShot(Vec3 velocity, Vec3 spin) {
  shotInFlight = true;
  shotStartedAt = GetApp().GetClock().Now();
  shot = ShotRecord{.shooter = State().turn};
  State().ballInHand = false;
  ++counters.shots;
  WhiteBallLauncher* launcher = Launcher();
  if (!launcher) return;
  launcher->freeBall = false;
  if (platform::Rigidbody* body = launcher->Body()) {
    body->SetKinematic(false);
    body->SetVelocity(velocity);
    body->SetAngularVelocity(spin);
  }
}

void GameManager::SetPosition_RPC(Vec3 position) {
  if (!PlacementAcceptable(position)) {
    Refuse("a cue-ball placement from actor " + std::to_string(Client().CallSender()));
    // The true position goes back to every device, the placer's included.
    if (IsLeader() && Playing() && !shotInFlight) Broadcast(Current(), true, false);
    return;
  }
  if (WhiteBallLauncher* launcher = Launcher()) launcher->GetTransform().SetPosition(position);
}

bool GameManager::PlacementAcceptable(Vec3 position) const {
  const match::MatchState& state = State();
  if (!Playing() || shotInFlight || !state.ballInHand || SenderNumber() != state.turn || !Finite(position))
    return false;
  const WhiteBallLauncher* launcher = Launcher();
  if (!launcher) return false;
  const Vec3 inside = launcher->Bounds().Clamp(position);
  if (inside.x != position.x || inside.z != position.z) return false;
  for (Ball* ball : Balls(false)) {
    if (ball->IsCueBall()) continue;
    const Vec3 apart = ball->GetTransform().Position() - position;
    if (std::hypot(apart.x, apart.z) < Ball::kDiameter) return false;
  }
  return true;
}

void GameManager::ShowOutcome() {
  const std::int32_t winner = State().winner;
  Announce(WinText(outcome, NameOf(winner)));
  if (winner == localNumber && !prizePaid) {
    prizePaid = true;
    if (auto* bank = GetScene().FindObjectOfType<economy::Bank>(true)) bank->AddCoins(Stakes().Prize());
  }
  EndMatch();
}

void GameManager::EndMatch() {
  if (ending) return;
  ending = true;
  started = false;
  // Told before leaving: the service drops a call from outside a room.
  if (IsLeader() && Client().InRoom()) {
    RemoteCall(View(), "SetGameStarted_RPC", Delivery::AllBuffered, false);
    RemoteCall(View(), "Disconnect_RPC", Delivery::OthersBuffered);
  }
  StartRoutine(ReturnTo(connectionLost ? kMenuScene : kLobbyScene));
}

platform::Routine GameManager::ReturnTo(std::string scene) {
  co_await platform::Wait{kReturnSeconds};
  if (Client().InRoom()) Client().LeaveRoom();
  GetApp().Scenes().LoadScene(scene);
}

void GameManager::WinByDeparture() {
  State().winner = localNumber;
  outcome = Outcome::Departure;
  pending.reset();
  ShowOutcome();
}

void GameManager::OnPlayerLeftRoom(const platform::RoomPlayer& player) {
  // An outcome the referee sent before it left holds, even if the replay has not ended here.
  ApplyPendingNow();
  const std::int32_t opponentActor = seatActors[localNumber == 1 ? 1 : 0];
  if (Playing() && !connectionLost && player.actor == opponentActor) WinByDeparture();
}

void GameManager::OnDisconnected(const std::string&) {
  if (ending) return;
  connectionLost = true;
  if (Playing()) Announce(kConnectionLost);
  ending = true;
  started = false;
  StartRoutine(ReturnTo(kMenuScene));
}

void GameManager::GiveUpUnstartedRoom() {
  if (started || ending || seatedAt < 0.0 || IsLeader()) return;
  if (GetApp().GetClock().Now() - seatedAt < kStartTimeoutSeconds) return;
  GetLog().Info("the match never started; back to the table choice");
  ending = true;
  LeaveGame();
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

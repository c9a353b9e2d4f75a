#pragma once
// The online match manager, on both devices. Players are numbered by the service's actor order
// (the first in the room is player 1); player 1's device is the referee: it alone starts the
// match, accepts shots and placements from the player with the turn, simulates, judges every shot
// (ShotJudge), runs the shot clock and decides the outcome, and tells the other device through
// SetMatchState_RPC, which carries the shared state and the balls' rest positions. The other
// device replays each shot from its velocity and spin on the same solver and ends it on the
// referee's positions. Each device charges its own fee when the match starts and pays the prize
// only to itself, and only if it won.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flow/SceneNames.hpp"
#include "match/BoardLink.hpp"
#include "match/TableTiers.hpp"
#include "online/Ruling.hpp"
#include "online/ShotJudge.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/net/NetworkCallbacks.hpp"
#include "platform/physics/solver/Shot.hpp"

namespace platform {
class NetworkClient;
class NetworkView;
class Text;
}  // namespace platform

namespace online {

class Ball;
class Table;
class WhiteBallLauncher;

struct MatchCounters {
  std::int32_t shots = 0;
  // Calls refused for their sender, their moment or their values.
  std::int32_t refused = 0;
};

class GameManager : public platform::Component, public platform::NetworkCallbacks {
 public:
  static constexpr float kShotClockSeconds = 30.0f;
  // The referee waits this long past the shooter's own clock before it passes a frozen turn.
  static constexpr float kClockGraceSeconds = 2.0f;
  static constexpr double kSettleSeconds = 2.0;
  static constexpr double kReturnSeconds = 3.0;
  static constexpr double kInfoSeconds = 4.0;
  // A ruling waits at most this long for the replay to come to rest before it is applied.
  static constexpr double kReplayWaitSeconds = 5.0;
  // Two players seated and no start within this: the room is given up, fees untouched.
  static constexpr double kStartTimeoutSeconds = 15.0;
  static constexpr float kMaxShotSpeed = static_cast<float>(platform::Shot::kMaxSpeed);
  static constexpr float kMaxVerticalSpeed = 5.0f;
  // Radians per second: a strike at top speed with the tip on the miscue limit spins the ball at 525.
  static constexpr float kMaxSpin = 530.0f;
  static constexpr std::size_t kMaxNameLength = 20;
  // What the turn banner and the winner screen call the other player until both are seated.
  static constexpr const char* kUnseatedOpponent = "Opponent";
  static constexpr std::int32_t kAvatarCount = 8;
  static constexpr const char* kLobbyScene = flow::SceneNames::kLobby;
  static constexpr const char* kMenuScene = flow::SceneNames::kMain;
  static constexpr const char* kConnectionLost = "Connection lost. The match is lost.";
  static constexpr std::int32_t kViewId = 1;

  platform::Ref<platform::Text> wageUI;  // scene: the prize
  bool started = false;
  Outcome outcome = Outcome::None;
  std::int32_t wage = 0;
  std::int32_t localNumber = 1;
  bool paidEntry = false;
  bool prizePaid = false;
  // Seconds left on the shot clock of the player with the turn, as this device counts it.
  float shotClock = kShotClockSeconds;
  bool shotInFlight = false;
  bool connectionLost = false;
  MatchCounters counters;

  bool IsLeader() const { return localNumber == 1; }
  // The scene's shared match state, which only the referee's rulings change.
  match::MatchState& State() const { return board.In(GetScene()); }
  Ruling Current() const { return {State(), outcome}; }
  bool Decided() const { return outcome != Outcome::None; }
  bool LocalHasTurn() const { return Playing() && State().turn == localNumber && !shotInFlight; }
  bool LocalHasFreeBall() const { return LocalHasTurn() && State().ballInHand; }
  bool Playing() const { return started && !Decided(); }
  // The seated player's name as the service knows it, capped; empty before that seat is taken.
  std::string NameOf(std::int32_t player) const;
  std::int32_t AvatarOf(std::int32_t player) const { return avatars[player == 1 ? 0 : 1]; }
  // What this match plays for, its lobby's stakes: the cloth, whether pockets are called, the prize.
  match::TableTier Stakes() const { return match::TableTiers::ForFee(wage); }
  bool CallsCount() const { return Stakes().calledPocket; }

  // Local actions of the player with the turn.
  void Shoot(platform::Vec3 velocity, platform::Vec3 spin);
  void PlaceCueBall(platform::Vec3 position);
  void CallPocket(std::int32_t pocket);
  void LeaveGame();

  // What the table tells the referee while a shot runs.
  void BallEnteredPocket(const Ball& ball, std::int32_t pocket);
  void BallPotted(const Ball& ball);

  // Remote calls.
  void SetGameStarted_RPC(bool running);
  void SetMatchState_RPC(std::int32_t turn, bool ballInHand, std::int32_t group1, bool groupsGiven, bool groupsOpen,
                         bool groupsSettled, std::string potted, bool blackPotted, std::int32_t calledPocket,
                         std::int32_t winner, std::int32_t outcome, std::string rest);
  void SetTimer_RPC(float seconds);
  void SetAvatar_RPC(std::int32_t avatar);
  void Choose_RPC(std::int32_t pocket);
  void Disconnect_RPC();
  void SendVelocity_RPC(platform::Vec3 velocity, platform::Vec3 spin);
  void SetPosition_RPC(platform::Vec3 position);

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnPlayerLeftRoom(const platform::RoomPlayer& player) override;
  void OnDisconnected(const std::string& reason) override;

 private:
  struct PendingRuling {
    Ruling ruling;
    std::string rest;
    double arrivedAt = 0.0;
  };

  platform::NetworkClient& Client() const;
  platform::NetworkView& View() const;
  void TakeWageFromLobby();
  void Number();
  void SeatPlayers();
  std::int32_t SenderNumber() const;
  bool FromReferee(const char* call);
  void Refuse(const std::string& why);

  void RefereeStep();
  void StartMatch();
  void JudgeShot();
  void PassFrozenTurn();
  void Broadcast(const Ruling& next, bool withPositions, bool newTurn);
  void CountDown();
  void FireWhenClockRunsOut();
  void ApplyPendingRuling();
  void ApplyPendingNow();
  void Apply(const PendingRuling& pendingRuling);
  void ApplyRest(const std::string& rest);
  std::string CurrentRest() const;
  bool ShotAcceptable(platform::Vec3 velocity, platform::Vec3 spin) const;
  bool PlacementAcceptable(platform::Vec3 position) const;
  void StartShot(platform::Vec3 velocity, platform::Vec3 spin);
  void ShowOutcome();
  void WinByDeparture();
  void EndMatch();
  platform::Routine ReturnTo(std::string scene);
  void GiveUpUnstartedRoom();
  void Announce(const std::string& text);
  // The local player's group, told once when the groups are settled, and cleared after a while.
  void TellGroup();
  platform::Routine EraseAfterSeconds(std::string text);
  platform::Text* InfoText() const;
  Table* TableComponent() const;
  WhiteBallLauncher* Launcher() const;
  std::vector<Ball*> Balls(bool includeInactive) const;

  std::int32_t seatActors[2] = {0, 0};
  // Kept from the moment both are seated, so a player who left is still named.
  std::string seatNames[2];
  std::int32_t avatars[2] = {0, 0};
  std::optional<PendingRuling> pending;
  match::BoardLink board;
  ShotRecord shot;
  double shotStartedAt = 0.0;
  double seatedAt = -1.0;
  bool startSent = false;
  bool firedOnClock = false;
  bool ending = false;
};

}  // namespace online

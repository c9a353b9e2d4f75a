#pragma once
// The online match manager, on both devices alike. The room service referees the match
// (referee::MatchReferee): this device sends its player's intents (a shot, a placement, a pocket
// call, its avatar; referee::MatchCalls) and takes the match's calls only from the service. Both
// devices animate every shot from the service's echo (the shooter's own too) on the same solver,
// and end it on the ruling's rest positions. Players are numbered by the service's actor order
// (the first in the room is player 1). Each device charges its own fee when the match starts and
// pays the prize only to itself, and only if the service's outcome says it won; both go through
// the device's MatchLedger under the seat's token, so a match this device did not see end is
// settled on a later connection instead.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flow/SceneNames.hpp"
#include "match/BoardLink.hpp"
#include "match/TableTiers.hpp"
#include "online/MatchLedger.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/net/NetworkCallbacks.hpp"
#include "platform/net/protocol/NetValue.hpp"
#include "platform/physics/solver/Shot.hpp"
#include "referee/MatchCalls.hpp"
#include "referee/MatchReferee.hpp"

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
  // Calls refused for their sender or their values: the match's calls come only from the service.
  std::int32_t refused = 0;
};

class GameManager : public platform::Component, public platform::NetworkCallbacks {
 public:
  static constexpr double kReturnSeconds = 3.0;
  static constexpr double kInfoSeconds = 4.0;
  // A ruling waits at most this long for this device's animation of the shot to come to rest.
  static constexpr double kReplayWaitSeconds = 5.0;
  // Two players seated and no start within this (an opponent whose device never comes up): the
  // room is given up, fees untouched.
  static constexpr double kStartTimeoutSeconds = 15.0;
  static constexpr float kMaxShotSpeed = referee::MatchReferee::kMaxShotSpeed;
  static constexpr std::size_t kMaxNameLength = 20;
  // What the turn banner and the winner screen call the other player until both are seated.
  static constexpr const char* kUnseatedOpponent = "Opponent";
  static constexpr const char* kLobbyScene = flow::SceneNames::kLobby;
  static constexpr const char* kMenuScene = flow::SceneNames::kMain;
  static constexpr const char* kConnectionLost = "Connection lost. The match is lost.";
  static constexpr const char* kSettledLater = "Connection lost. The match will be settled when you are back online.";
  static constexpr const char* kTryingToGetBack = "Connection lost. Trying to get back in\u2026";
  // Before the seconds of grace the other player has left: "NAME is reconnecting… 24".
  static constexpr const char* kReconnecting = " is reconnecting\u2026 ";
  static constexpr const char* kVoidMatch = MatchLedger::kVoidNotice;
  static constexpr std::int32_t kViewId = referee::MatchCalls::kManagerView;

  platform::Ref<platform::Text> wageUI;  // scene: the prize
  bool started = false;
  referee::Outcome outcome = referee::Outcome::None;
  std::int32_t wage = 0;
  std::int32_t localNumber = 1;
  bool paidEntry = false;
  bool prizePaid = false;
  // Seconds left on the shot clock of the player with the turn, from the service's word.
  float shotClock = match::MatchState::kShotClockSeconds;
  bool shotInFlight = false;
  bool connectionLost = false;
  MatchCounters counters;

  // The scene's shared match state, which only the service's rulings change.
  match::MatchState& State() const { return board.In(GetScene()); }
  referee::Ruling Current() const { return {State(), outcome}; }
  bool Decided() const { return outcome != referee::Outcome::None; }
  bool LocalHasTurn() const {
    return Playing() && State().turn == localNumber && !shotInFlight && !shotSent && !Waiting();
  }
  // The match stands still: this device's link is cut, or the other player's.
  bool Waiting() const;
  bool LocalHasFreeBall() const { return LocalHasTurn() && State().ballInHand; }
  bool Playing() const { return started && !Decided(); }
  // The seated player's name as the service knows it, capped; empty before that seat is taken.
  std::string NameOf(std::int32_t player) const;
  std::int32_t AvatarOf(std::int32_t player) const { return avatars[player == 1 ? 0 : 1]; }
  // The service's actor of the seated player; 0 before both are seated.
  std::int32_t ActorOf(std::int32_t player) const { return seatActors[player == 1 ? 0 : 1]; }
  // What this match plays for, its lobby's stakes: the cloth, whether pockets are called, the prize.
  match::TableTier Stakes() const { return match::TableTiers::ForFee(wage); }
  bool CallsCount() const { return Stakes().calledPocket; }

  // The local player's intents, for the service to take or refuse.
  void Shoot(const platform::Shot& shot);
  void PlaceCueBall(platform::Vec3 position);
  void CallPocket(std::int32_t pocket);
  void LeaveGame();

  // The service's calls.
  void SetGameStarted_RPC(bool running);
  void SetMatchState_RPC(const platform::NetArgs& args);
  void ShotPlayed_RPC(std::int32_t seat, platform::Vec3 cueBall, float heading, float speed, float tipX, float tipY);
  void CueBallPlaced_RPC(float x, float z);
  void SetAvatars_RPC(std::int32_t avatar1, std::int32_t avatar2);
  void SeatAway_RPC(std::int32_t seat, float graceSeconds);
  void SeatBack_RPC(std::int32_t seat);

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnDisconnected(const std::string& reason) override;
  void OnLinkInterrupted() override;
  void OnRejoined() override;

 private:
  struct PendingRuling {
    referee::StateCall call;
    double arrivedAt = 0.0;
  };

  platform::NetworkClient& Client() const;
  platform::NetworkView& View() const;
  void Intend(const char* method, const platform::NetArgs& args);
  void TakeWageFromLobby();
  void Number();
  void SeatPlayers();
  bool FromService(const char* call);
  void Refuse(const std::string& why);

  void GiveUpUnstartedRoom();
  void ShowAwayCountdown();
  void StopClock();
  void CountDown();
  void FireWhenClockRunsOut();
  void ApplyPendingRuling();
  void ApplyPendingNow();
  void Apply(const PendingRuling& pendingRuling);
  void ApplyRest(const std::vector<referee::BallRest>& rest);
  void StartShot(platform::Vec3 cueBall, const platform::Shot& shot);
  void ShowOutcome();
  void PayOutcome();
  platform::SettleResult LocalResult() const;
  void EndMatch();
  platform::Routine ReturnTo(std::string scene);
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
  double seatedAt = -1.0;
  match::BoardLink board;
  bool firedOnClock = false;
  // When the other player's grace ends, while it is away (this device's clock).
  std::optional<double> opponentBackBy;
  // This device's shot went to the service; its echo has not come back yet.
  bool shotSent = false;
  bool ending = false;
  // The seat's token from the service, under which the fee was taken; empty: none was given.
  std::string seatToken;
};

}  // namespace online

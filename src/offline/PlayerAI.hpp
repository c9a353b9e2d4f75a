#pragma once
// Offline match against the computer: one seat at the table. The seat with isLocal belongs to the
// person holding the device; the other is the computer, which shoots whenever it holds the turn
// and the table is still: at Easy straight at a random ball of its group (the black once its rack
// shows seven), at Medium and above the shot its level plans on the solver, thought out on a
// worker thread during the same pause (ball in hand and the called pocket included). The rules side resolves each shot
// of the seat, checks for a winner every frame and shows the match messages.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/AILevels.hpp"
#include "ai/PlannerThread.hpp"
#include "match/BallKind.hpp"
#include "match/BoardLink.hpp"
#include "match/TurnRules.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/physics/solver/Shot.hpp"
#include "shot/CueStick.hpp"

namespace platform {
class Slider;
class SpriteRenderer;
class Text;
}  // namespace platform

namespace offline {

class WhiteBallLauncherAI;
class BallAI;
class BallsUIAI;
class GameManagerAI;
class KindMenuAI;
class PlayerPropertiesAI;
class TableAI;

// What the computer will play, worked out before it lines the shot up.
struct ComputerShot {
  platform::Shot shot;
  // Where a ball in hand goes first.
  std::optional<platform::Vec3> placement;
  std::optional<int> calledPocket;
};

class PlayerAI : public platform::Component {
 public:
  static constexpr float kCueParkHeight = 100.0f;
  static constexpr float kCueDrawBack = shot::CueStick::kDrawBack;
  static constexpr double kThinkingSeconds = 0.2;
  // After thinking, the computer lines its shot up where the person can follow it: a ball in
  // hand is carried for this long, then the cue turns to the line and draws back for this long.
  static constexpr double kCarrySeconds = 0.6;
  static constexpr double kAimSeconds = 1.0;
  // The share of the aim spent turning; the rest draws the cue back.
  static constexpr double kTurnShare = 0.6;
  // Easy's straight shot: seven eighths of the power the slider once topped out at (30 units/s).
  // Seven eighths of a break's power would send every plain shot round the table.
  static constexpr float kComputerSpeed = 26.25f;
  static constexpr double kInfoSeconds = 4.0;

  platform::Ref<PlayerPropertiesAI> properties;  // scene
  std::int32_t id = 1;                           // scene
  bool isLocal = false;                          // scene
  std::string username;                          // the computer's: scene
  std::int32_t avatar = 0;                       // the computer's: scene
  bool choseHole = false;
  // The cue ball's speed at full power: a break's (12 m/s).
  float maxVelocity = static_cast<float>(platform::Shot::kMaxSpeed);
  platform::Ref<platform::GameObject> cue;
  platform::Ref<platform::Slider> launchSlider;
  platform::Vec3 initialPos{0.0f};
  float cueAngle = 0.0f;
  bool cueSet = false;
  std::int32_t lastScoredBallCount = 0;
  std::int32_t lastScoredBallCount2 = 0;
  bool launched = false;
  bool calculatingLaunch = false;
  // The computer's level (from the lobby's choice); Easy for the human's seat unless a bot plays it.
  ai::AILevel level = ai::AILevel::Easy;
  // What the seat's last planned shot meant to do; empty for an Easy shot.
  std::optional<ai::ShotKind> lastPlannedKind;
  // The computer's cue while it lines a shot up (heading in degrees, draw-back 0..1 of the
  // person's full pull); empty while it is not aiming. The cue stroke draws it.
  struct ShownAim {
    float heading = 0.0f;
    float drawBack = 0.0f;
  };
  std::optional<ShownAim> shownAim;
  platform::Ref<TableAI> tableai;
  platform::Ref<offline::WhiteBallLauncherAI> BallLauncherai;  // the offline launcher (WhiteBallLauncherAI)
  platform::Ref<GameManagerAI> GMAI;                           // the offline match manager (GameManagerAI)
  platform::Ref<BallAI> whiteBall;
  std::vector<platform::Ref<BallsUIAI>> BalluiAI;  // both seats' racks
  std::vector<platform::Ref<PlayerAI>> Player;     // both seats, this one included

  // The computer's shot: 0.2 s of thought, then, lined up, straight at the chosen ball.
  platform::Routine CalculateLaunchAI();
  // A planning level's shot: thought out on the worker thread during the same 0.2 s.
  platform::Routine PlanLaunchAI();
  platform::Routine LineUpAndShoot(ComputerShot shot);
  // Starts the shot routine of the seat's level.
  void StartComputerShot();
  // Planning levels call the pocket they play the black into.
  bool CallsPocket() const { return ai::AILevels::Plans(level); }
  match::BallKind GetBallKind() const;
  void SetCue();
  void LaunchBall();
  void BallLaunched() { launched = true; }
  void HandleNextTurn();
  void GiveNextTurn();

  // Resolves the seat's shot once the table is still: the black first, if it went down.
  void NextTurn();
  void Win();
  void WinByBlackBallScore();
  void WinDeclaration();
  void WinByWrongHole();
  // This seat, the shooter, lost on the black: the rules' foul for it.
  void LoseOnTheBlack(match::BlackVerdict verdict);
  void SetInfoUIText_Local(std::string_view text);
  platform::Routine EraseInfoUITextAfterSeconds();
  void ChooseHole();
  void TakeTurn();
  void TakeFreeBall();
  void RemoveTurn();
  // What the match state says of this seat.
  bool HasTurn() const;
  bool HasFreeBall() const;
  bool IsWinner() const;
  std::int32_t ScoredBalls() const;

  // The name the panel shows, used in the win messages.
  std::string PanelName() const;

  void Start() override;
  void Update() override;

 private:
  void FindReferences();
  void ShowOnPanel();
  void ParkCue();
  platform::SpriteRenderer* CueSprite() const;
  bool TableIsStill() const;
  void AimCue();
  void OfferCalledPocket();
  // Judges a black that went down; true once the match is decided.
  bool JudgeTheBlack();
  void ActOn(match::BlackVerdict verdict);
  bool HeldToCall() const;
  PlayerAI* Opponent() const;
  ComputerShot ShotAtTarget();
  ComputerShot FromPlan(const ai::PlannedShot& plan);
  bool StillToShoot() const;
  void AbandonLineUp();
  static double Ease(double t);
  void Shoot(const ComputerShot& shot);
  void CarryCueBall(platform::Vec3 at);
  void PlaceCueBall(platform::Vec3 spot);
  void ResetSpin();
  void Declare(std::string_view prefix);
  platform::Text* InfoText() const;
  KindMenuAI* KindMenu() const;

  match::MatchState& State() const;

  platform::Ref<KindMenuAI> kindMenu;
  match::BoardLink board;

  // The computer's working values while its shot routine waits.
  platform::Ref<BallAI> targetBall;
  float speed = 0.0f;
  platform::Vec3 vector{0.0f};
  platform::Vec3 direction{0.0f};
  platform::Vec3 velocity{0.0f};
  ai::PlannerThread thinking;
};

}  // namespace offline

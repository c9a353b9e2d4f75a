#pragma once
// Offline match against the computer: the match manager. It charges the fee when the scene
// starts, gives seat 1 the first turn, passes the turn, and returns to "AI Lobby" three seconds
// after the end. The fee comes from the offline table choice (wageAI); a match the choice did not
// start (the online fall-back's) plays for the fall-back's own fee, 25.
#include <cstdint>

#include "flow/SceneNames.hpp"
#include "match/BoardLink.hpp"
#include "match/TableTiers.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class App;
class Text;
}  // namespace platform

namespace offline {

class GameManagerAI : public platform::Component {
 public:
  static constexpr double kReturnSeconds = 3.0;
  static constexpr const char* kLobbyScene = flow::SceneNames::kAILobby;

  platform::Ref<platform::Text> wageUI;  // scene: the prize display
  bool gameStarted = false;
  bool holeDeclaration = false;  // scene
  std::int32_t wage = 0;
  // The pocket the black last went into (0: none yet).
  std::int32_t blackPocket = 0;

  // The fee the offline table choice hands over to the match it starts. The match takes it, so
  // a later match no table started cannot play for a fee chosen long before.
  static std::int32_t& wageAI(platform::App& app);

  // What this match plays for: its cloth, whether pockets are called, the prize.
  match::TableTier Stakes() const { return match::TableTiers::ForFee(wage); }

  void SetupWhenJoined();
  // Takes the fee; a balance that cannot cover it leaves the match unstaked (wage 0).
  void PayTheEntry();
  // The seat holding the turn (the match state's turn).
  std::int32_t PlayerHasTurn() const;
  void GiveNextTurn(bool freeBall);
  void GiveTurnToPlayer1(bool freeBall);
  void GiveTurnToPlayer2(bool freeBall);
  void EndGame();
  platform::Routine ReturnToLobby();
  void LeaveGame();
  void LeaveGameDelayed();
  void RemoveAllLinesFromBalls();

  void Start() override { SetupWhenJoined(); }

 private:
  struct ClassValues {
    std::int32_t wageAI = match::TableTiers::kFallBackFee;
  };
  void GiveTurnTo(std::int32_t seat, bool freeBall);
  void RequestInterstitials();

  bool returning = false;
  match::BoardLink board;
};

}  // namespace offline

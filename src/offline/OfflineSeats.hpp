#pragma once
// How the offline launcher and power slider ask the match against the computer about its seats.
// Every call reads the seats (PlayerAI) afresh from the scene.
namespace platform {
class Scene;
}

namespace offline {
class PlayerAI;
}

namespace offline {

class OfflineSeats {
 public:
  OfflineSeats() = delete;

  // The first seat with isLocal, or nullptr.
  static offline::PlayerAI* Human(const platform::Scene& scene);
  // A human seat with ball in hand.
  static bool HumanHasFreeBall(const platform::Scene& scene);
  // BallLaunched on every seat whose id is the manager's playerHasTurn.
  static void TellTurnHolderLaunched(const platform::Scene& scene);
  // The manager's RemoveAllLinesFromBalls, if there is a manager.
  static void RemoveAllLinesFromBalls(const platform::Scene& scene);
};

}  // namespace offline

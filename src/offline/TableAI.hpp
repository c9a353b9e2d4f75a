#pragma once
// Offline match against the computer: the table's cloth. Every frame it colours the cloth by the
// fee, tests whether every ball is still and, while they are, stops them and lets the seat that
// holds the turn resolve its shot. A press on the cloth starts the human's aim.
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Material.hpp"

namespace platform {
class MeshRenderer;
}

namespace offline {

class WhiteBallLauncherAI;
class BallAI;
class GameManagerAI;
class PlayerAI;

class TableAI : public platform::Component {
 public:
  platform::MaterialRef blueTable;   // scene
  platform::MaterialRef greenTable;  // scene
  platform::MaterialRef redTable;    // scene
  bool allBallsAreStill = true;
  std::vector<platform::Ref<PlayerAI>> Players;
  platform::Ref<offline::WhiteBallLauncherAI> WhiteBAllLauncherai;  // the offline launcher
  std::vector<platform::Ref<BallAI>> balls;
  platform::Ref<GameManagerAI> GMAI;  // the offline match manager (GameManagerAI)

  void AssignTableColor();
  void TestIfAllBallsAreStill();
  void StopAllBalls();
  bool LocalPlayerHasTurn() const;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  PlayerAI* TurnHolder() const;
  platform::MeshRenderer* FindCloth() const;

  platform::Ref<platform::MeshRenderer> cloth;
};

}  // namespace offline

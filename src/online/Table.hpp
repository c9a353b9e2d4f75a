#pragma once
// Online match: the table, on both devices. Every frame it decides whether every ball is still
// (and then stops them exactly), colours the cloth by the wager, and starts aiming when the
// local player with the turn presses the cloth while the balls are still.
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Material.hpp"

namespace platform {
class MeshRenderer;
}

namespace online {

class GameManager;
class WhiteBallLauncher;

class Table : public platform::Component {
 public:
  platform::MaterialRef blueTable;   // scene
  platform::MaterialRef greenTable;  // scene
  platform::MaterialRef redTable;    // scene
  bool allBallsAreStill = true;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  void AssignTableColor();
  void TestIfAllBallsAreStill();
  void StopAllBalls();

  platform::Ref<GameManager> manager;
  platform::Ref<WhiteBallLauncher> launcher;
  platform::Ref<platform::MeshRenderer> cloth;
};

}  // namespace online

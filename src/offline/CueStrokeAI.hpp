#pragma once
// Offline match against the computer: keeps the cue stick where it belongs. While the person may
// aim it lies behind the cue ball (also after ball in hand put the ball somewhere new); while the
// computer lines up its shot it shows the computer's cue turning to the line and drawing back;
// when a shot leaves it plays the stroke from where it was drawn back through the ball's old
// place; it is hidden while the balls roll, while the cue ball is carried, while the computer
// thinks and once the match is over.
//
// Runs after the seats' frame steps, so it has the last word on the stick each frame.
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"

namespace offline {

class GameManagerAI;
class PlayerAI;
class TableAI;
class WhiteBallLauncherAI;

class CueStrokeAI : public platform::Component {
 public:
  static constexpr double kStrokeSeconds = 0.12;
  // How far past the ball's old place the tip follows through (world units).
  static constexpr float kFollowThrough = 0.25f;

  void Start() override;
  void LateUpdate() override;

  bool StickShown() const { return shown; }

 private:
  // The seat whose cue is shown now: the person's while they may aim, the computer's while it
  // lines up its shot; none otherwise.
  PlayerAI* Aiming() const;
  void Aim(const PlayerAI& seat);
  void BeginStroke();
  void StrokeStep();
  void Show(bool on);
  platform::Transform* Stick() const;

  platform::Ref<platform::GameObject> cue;
  platform::Ref<PlayerAI> human;
  platform::Ref<PlayerAI> computer;
  platform::Ref<TableAI> table;
  platform::Ref<GameManagerAI> manager;
  platform::Ref<WhiteBallLauncherAI> launcher;

  // The stick as the person last saw it: the cue ball's place, the sprite's drawn-back spot.
  platform::Vec3 aimedFrom{0.0f};
  platform::Vec3 drawnBack{0.0f};
  platform::Vec3 rest{0.0f};
  platform::Quat aimedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool aimedOnce = false;
  bool wasLaunched = false;
  double strokeStarted = -1.0;
  bool shown = true;
};

}  // namespace offline

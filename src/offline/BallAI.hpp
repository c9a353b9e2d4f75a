#pragma once
// Offline match against the computer: a ball on the table (the cue ball included). It consumes
// the spin at its first ball contact, clicks on hard contacts and warns while the human's aim is
// snapped onto it and it is of the other group.
#include <vector>

#include "match/BallColor.hpp"
#include "match/BallKind.hpp"
#include "match/BoardLink.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {
class AudioSource;
class Collider;
class LineRenderer;
class Rigidbody;
class SpriteRenderer;
struct Collision;
}  // namespace platform

namespace offline {

class WhiteBallLauncherAI;
class GameManagerAI;
class PlayerAI;
class TableAI;

class BallAI : public platform::Component {
 public:
  // The snapped ghost's centre K lies this close to the ball it is snapped to.
  static constexpr float kSameBall = 1e-3f;

  platform::AudioClipPtr collisionSound;  // scene
  platform::Ref<platform::SpriteRenderer> sign;
  match::BallColor ballColor = match::BallColor::white;  // scene
  match::BallKind ballKind = match::BallKind::solid;     // scene
  platform::Vec3 initialPos{0.0f};
  std::vector<platform::Ref<PlayerAI>> PLayers;  // both seats
  platform::Ref<GameManagerAI> GMAI;             // the offline match manager (GameManagerAI)
  platform::Ref<offline::WhiteBallLauncherAI> WhiteBallLauncher;

  bool IsCueBall() const { return ballColor == match::BallColor::white; }
  bool IsBlackBall() const { return ballColor == match::BallColor::black; }

  void EnableWarning();
  void DisableWarning();
  void RemoveLine();

  platform::Rigidbody* Body() const;
  platform::AudioSource* Sound() const;

  void Start() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;
  void Update() override;
  // A press on an object ball aims like a press on the cloth around it.
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  // The human seat, when it holds the turn.
  PlayerAI* HumanShooter() const;

  platform::Ref<TableAI> table;
  match::BoardLink board;
};

}  // namespace offline

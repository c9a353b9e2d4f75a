#pragma once
// Online match: a ball on the table (the cue ball included), on both devices. It consumes the
// shot's spin at its first ball contact (the spin travels with the shot, so both devices consume
// the same), clicks on hard contacts, warns when the local shooter's aim touches a ball of the
// other group and hooks the aim onto itself.
#include <cstdint>

#include "match/BallColor.hpp"
#include "match/BallKind.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {
class AudioSource;
class Collider;
class Rigidbody;
class SpriteRenderer;
struct Collision;
}  // namespace platform

namespace online {

class GameManager;
class WhiteBallLauncher;

class Ball : public platform::Component {
 public:
  static constexpr float kDiameter = 0.3f;

  platform::AudioClipPtr collisionSound;                 // scene
  match::BallColor ballColor = match::BallColor::white;  // scene
  match::BallKind ballKind = match::BallKind::solid;     // scene
  platform::Vec3 initialPos{0.0f};

  bool IsCueBall() const { return ballColor == match::BallColor::white; }
  bool IsBlackBall() const { return ballColor == match::BallColor::black; }
  // Ruling::BallIndex of this ball.
  std::int32_t Index() const;
  platform::Rigidbody* Body() const;

  void EnableWarning();
  void DisableWarning();

  void Start() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  platform::AudioSource* Sound() const;

  platform::Ref<platform::SpriteRenderer> sign;
  platform::Ref<GameManager> manager;
  platform::Ref<WhiteBallLauncher> launcher;
};

}  // namespace online

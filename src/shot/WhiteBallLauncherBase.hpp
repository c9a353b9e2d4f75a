#pragma once
// What the cue-ball launchers of both matches share: aiming in one drag (the cue points from the
// cue ball towards the finger, FingerAim), the ghost ball at the first ball or cushion the struck
// cue ball meets on the line it really takes (side spin squirts it off the cue's line) and its
// snap onto that ball, the guide line, the launch velocity and carrying the cue ball for ball in
// hand. The online and offline launchers derive from it and fill in who
// the players are and how a shot travels.
//
// Lives on the scene object "White Ball", which also carries the cue ball's Rigidbody,
// SphereCollider and AudioSource. The scene sets the values marked "scene" below; aiming cannot
// work with their zero defaults. The cue stick is the object tagged "Cue".
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/physics/solver/CueStrike.hpp"
#include "platform/render/Painter.hpp"
#include "shot/TableBounds.hpp"

namespace platform {
class AudioSource;
class BoxCollider;
class Camera;
class LineRenderer;
class Rigidbody;
class SphereCollider;
class SpriteRenderer;
}  // namespace platform

namespace shot {

class WhiteBallLauncherBase : public platform::Component {
 public:
  static constexpr const char* kCueBallName = "White Ball";
  // The guide line's object, which carries its LineRenderer and LineCollider.
  static constexpr const char* kGuideLineName = "Line";

  float speed = 0.0f;                             // scene: scales the raw pointer point
  platform::Ref<platform::GameObject> outline;    // scene: the ghost ball "White Ball Outline"
  platform::Ref<platform::GameObject> threshold;  // scene: the aim-point marker
  platform::Vec3 initStartPos{0.0f};
  platform::Vec3 startPos{0.0f};
  platform::Vec3 endPos{0.0f};
  // Where the cue's tip meets the ball, as the spin pad sets it: side and height as fractions of
  // the ball's radius (platform::Shot's tipX, tipY); zero strikes the centre. The ghost shown
  // moves onto the new squirted line when it changes.
  platform::Vec2 tip{0.0f};
  platform::AudioClipPtr launchSound;              // scene
  platform::Ref<platform::SpriteRenderer> arrows;  // scene: ball-in-hand arrows
  platform::Ref<platform::BoxCollider> trigger;    // scene: ball-in-hand grab area on the cue ball
  float tableXLeft = 0.0f;                         // scene: the four bounds (z is "Y")
  float tableXRight = 0.0f;
  float tableYUp = 0.0f;
  float tableYDown = 0.0f;
  // The cue's heading in degrees (AimGeometry::HeadingDegrees), the way the stick is drawn.
  float angle = 0.0f;
  bool aim = false;
  bool freeBall = false;
  bool mouseDown = false;
  bool snappedOnBall = false;
  float circleAngle = 0.0f;
  platform::Ref<platform::LineRenderer> lineRenderer;  // the guide line
  platform::Ref<platform::Camera> mainCamera;
  platform::Vec3 K{0.0f};
  float r = 0.0f;
  static constexpr double kRefusedSeconds = 1.0;
  // The arrows over a place the ball may not go: a bright amber that holds 3:1 on every cloth.
  static constexpr platform::Color kRefusedColor{1.0f, 0.84f, 0.1f, 1.0f};

  void EnableAim();
  void DisableAim();
  // The pointer's table point, clamped to the bounds, at the cue ball's height.
  platform::Vec3 GetMousePos() const;
  // The pointer's table point scaled by `speed` (see RawZScale), at the cue ball's height × speed.
  platform::Vec3 GetMousePosRaw() const;
  void ResetLine();
  // Snaps the ghost, where it is now, onto the contact circle of radius `radius` round `center`.
  void SetCircle(platform::Vec3 center, float radius);
  void Detach();
  // Turns the aim shown (the cue's heading, and with it the ghost ball, guide line and aim marker)
  // by `degrees` about the cue ball, for the fine-aim strip; the ghost moves to the first ball or
  // cushion the turned line meets. Nothing happens while no aim is shown.
  void TurnAim(float degrees);
  // Shows the aim of `shot` (its heading and tip) from the cue ball, the ghost where the struck
  // ball first meets a ball or cushion: for an aim that comes from elsewhere. The pad's own tip
  // stays as it is.
  void ShowAim(const platform::Shot& shot);
  // An aim is shown: the ghost ball is out.
  bool AimShown() const;
  // `magnitude` along the line the struck cue ball takes to the ghost (squirt included).
  platform::Vec3 CalculateVelocity(float magnitude) const;
  // The shot the aim shown makes at `speed` (world units per second) with the pad's tip, along
  // the cue's heading.
  platform::Shot AimedShot(float speed) const;
  // The cue ball's velocity and spin as the cue's strike of `shot` leaves it, with the body's
  // vertical speed kept (a respotted ball may still be dropping).
  platform::StrikeResult StrikeOf(const platform::Shot& shot) const;
  // Sets the cue ball off with StrikeOf(shot).
  void StrikeCueBall(const platform::Shot& shot);
  virtual void Launch(float magnitude) = 0;
  virtual bool LocalPlayerHasFreeBall() = 0;
  void EnableFreeBall() { freeBall = true; }
  void DisableFreeBall() { freeBall = false; }

  TableBounds Bounds() const { return {tableXLeft, tableXRight, tableYUp, tableYDown}; }
  // The table-plane centres of every other ball on the cloth (bodies with a solid sphere).
  std::vector<platform::Vec2> OtherBallCentres() const;
  float BallRadius() const;
  // The carried cue ball was refused a drop a moment ago (the arrows show it in red).
  bool DropRefused() const;
  platform::Rigidbody* Body() const;

  void Start() override;
  void Update() override;
  // The press and the release on the cue ball's colliders (ball in hand).
  void OnMouseDown() override;
  void OnMouseUp() override;

 protected:
  // How the raw pointer point scales along z: 1 online, `speed` offline.
  virtual float RawZScale() const = 0;
  // The guide line this launcher draws.
  virtual platform::LineRenderer* FindGuideLine() = 0;
  // Run first in every aiming frame.
  virtual void BeforeAimingStep() {}
  // The release after a press on the cue ball.
  virtual void PutDown() = 0;
  // Ends the carry where the ball is when that is free cloth; otherwise the ball goes back to the
  // last free place it was carried over and the drop is shown refused. True for a drop.
  bool DropOnFreeCloth();

  // The strike's sound, louder for a harder shot.
  void PlayLaunchSound(double speed);
  void ShowGhost(bool shown);
  platform::LineRenderer* GhostLine() const;

 private:
  void ShowBallInHand();
  void CarryStep();
  void AimingStep();
  // Aims the cue along `direction` and shows where the struck ball goes.
  void ShowAimAlong(platform::Vec3 ball, platform::Vec2 direction, const std::vector<platform::Vec2>& balls);
  // The ghost shown was placed for another tip: put it on this tip's squirted line.
  void FollowTip();
  void ShowDropState();
  platform::Vec3 PointerWorld() const;
  platform::Vec3 GhostCentre() const;

  // The cue's direction in the table plane (unit), and the tip the ghost was placed for.
  platform::Vec2 cueAlong{1.0f, 0.0f};
  platform::Vec2 placedTip{0.0f};
  // The last free place of a carried ball.
  platform::Vec3 lastFree{0.0f};
  double refusedAt = -1.0;
};

}  // namespace shot

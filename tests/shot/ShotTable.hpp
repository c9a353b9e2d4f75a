#pragma once
// A small table for the shot components: camera, cloth, cue ball with the offline launcher, the
// ghost ball, the guide line with its box, the aim-point marker and the cue stick. Object balls
// and seats are added by the tests that need them. The pointer is driven in world points.
#include <string>

#include "match/BallColor.hpp"
#include "match/BallKind.hpp"
#include "match/MatchState.hpp"
#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"

namespace platform {
class Camera;
class LineRenderer;
class Rigidbody;
class SpriteRenderer;
}  // namespace platform

namespace offline {
class WhiteBallLauncherAI;
class BallAI;
class PlayerAI;
}  // namespace offline

namespace shot_testing {

inline constexpr float kBallHeight = 0.15f;

class ShotTable {
 public:
  explicit ShotTable(float speed = 1.0f);

  platform::App app;
  platform::GameObject* whiteBall = nullptr;
  offline::WhiteBallLauncherAI* launcher = nullptr;
  platform::GameObject* ghost = nullptr;
  platform::GameObject* guide = nullptr;
  platform::GameObject* marker = nullptr;
  platform::GameObject* cue = nullptr;
  platform::SpriteRenderer* arrows = nullptr;

  platform::GameObject& AddBall(const std::string& name, match::BallColor color, match::BallKind kind,
                                platform::Vec3 position);
  // A seat as the match gives it: human or computer, with or without the turn.
  // A seat; the match state gets the turn (and this device's seat) as asked.
  offline::PlayerAI& AddSeat(int id, bool isLocal, bool hasTurn);
  match::MatchState& State();

  void PointerTo(platform::Vec3 world);
  void Press(platform::Vec3 world);
  void Release(platform::Vec3 world);
  void Frames(int count = 1);

  platform::Vec3 GhostCentre();
  platform::LineRenderer& GuideLine();
  platform::LineRenderer& GhostLine();
  platform::Rigidbody& CueBody();
  platform::Camera& MainCamera();
  int PlayCount(const std::string& clipName);

 private:
  void Build(float speed);
};

}  // namespace shot_testing

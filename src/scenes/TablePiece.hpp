#pragma once
// The table as a reusable piece of a match scene: the playing surface with its cushions and jaws
// (one TableCollider), the six pocket-mouth volumes, the catcher volume below the pockets, the
// fifteen object balls racked at the foot spot and the cue ball on the head spot. Build returns
// handles to what it made, so a match scene can attach its own components to them.
#include <array>
#include <string>
#include <vector>

#include "match/BallColor.hpp"
#include "match/BallKind.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "shot/WhiteBallLauncherBase.hpp"

namespace platform {
class Scene;
}

namespace scenes {

struct TableBall {
  std::string name;
  match::BallColor color = match::BallColor::white;
  match::BallKind kind = match::BallKind::solid;
  platform::Ref<platform::GameObject> object;
};

struct TablePocket {
  int id = 0;  // 1-6, as TableGeometry numbers them
  platform::Ref<platform::GameObject> mouth;
};

struct TableParts {
  platform::Ref<platform::GameObject> table;  // "Table": the cloth, cushions and jaws
  // The fifteen object balls in rack order (apex first, row by row), then the cue ball.
  std::vector<TableBall> balls;
  platform::Ref<platform::GameObject> cueBall;    // "White Ball", tagged "White Ball"
  platform::Ref<platform::GameObject> blackBall;  // "Black Ball"
  std::array<TablePocket, 6> pockets;             // "Pocket 1" .. "Pocket 6"
  platform::Ref<platform::GameObject> catcher;    // "Catcher"
};

class TablePiece {
 public:
  static constexpr const char* kCueBallName = shot::WhiteBallLauncherBase::kCueBallName;
  static constexpr const char* kCueBallTag = "White Ball";
  static constexpr const char* kBlackBallName = "Black Ball";

  static TableParts Build(platform::Scene& scene);
  // "Blue Solid", "Red Stripe", "White Ball", "Black Ball".
  static std::string BallName(match::BallColor color, match::BallKind kind);

 private:
  static void BuildTable(platform::Scene& scene, TableParts& parts);
  static void BuildPockets(platform::Scene& scene, TableParts& parts);
  static void BuildCatcher(platform::Scene& scene, TableParts& parts);
  static void BuildBalls(platform::Scene& scene, TableParts& parts);
  static platform::GameObject& BuildBall(platform::Scene& scene, const TableBall& ball, platform::Vec3 at);
};

}  // namespace scenes

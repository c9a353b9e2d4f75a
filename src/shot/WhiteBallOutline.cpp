#include "shot/WhiteBallOutline.hpp"

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/LineRenderer.hpp"
#include "shot/ContactPrediction.hpp"
#include "shot/PressThrough.hpp"
#include "shot/SweptAim.hpp"
#include "shot/WhiteBallLauncherBase.hpp"

namespace shot {

using platform::Vec2;
using platform::Vec3;

namespace {

Vec2 OnTable(Vec3 v) { return {v.x, v.z}; }

// Long enough to judge the pot: a quarter of the table, or to the first ball or cushion the ball
// would meet when nearer (`others` are the balls in its way: every ball but the two in contact).
void DrawFrom(platform::LineRenderer& line, Vec2 from, Vec2 along, const std::vector<Vec2>& others,
              const WhiteBallLauncherBase& launcher) {
  const TableBounds bounds = launcher.Bounds();
  const float radius = launcher.BallRadius();
  const float tableLength = bounds.xRight - bounds.xLeft + 2.0f * radius;
  const Vec2 reach =
      platform::SafeNormalize(along) * SweptAim::PredictionLength(from, along, radius, others, bounds, tableLength);
  line.SetPosition(0, {from.x, WhiteBallOutline::kLineHeight, from.y});
  line.SetPosition(1, {from.x + reach.x, WhiteBallOutline::kLineHeight, from.y + reach.y});
}

void Clear(platform::LineRenderer& line) {
  line.SetPosition(0, Vec3(0.0f));
  line.SetPosition(1, Vec3(0.0f));
}

}  // namespace

void WhiteBallOutline::Awake() {
  if (!GetObject().GetComponent<PressThrough>()) GetObject().AddComponent<PressThrough>();
}

void WhiteBallOutline::Start() {
  const platform::Scene& scene = GetScene();
  if (auto* launcher = scene.FindObjectOfType<WhiteBallLauncherBase>(true)) WballLauncher = platform::RefTo(*launcher);
  if (auto* own = GetObject().GetComponent<platform::LineRenderer>()) line1 = platform::RefTo(*own);
}

WhiteBallLauncherBase* WhiteBallOutline::Launcher() const { return WballLauncher.Get(); }

platform::LineRenderer* WhiteBallOutline::ObjectBallLine(platform::Collider& other) const {
  platform::GameObject& ball = other.GetObject();
  const WhiteBallLauncherBase* launcher = Launcher();
  if (!ball.GetComponent<platform::Rigidbody>() || (launcher && &launcher->GetObject() == &ball)) return nullptr;
  return ball.GetComponentInChildren<platform::LineRenderer>(true);
}

// Only the ball the ghost is snapped to gets lines: a neighbour inside the reach is not hit.
void WhiteBallOutline::OnTriggerStay(platform::Collider& other) {
  WhiteBallLauncherBase* launcher = Launcher();
  platform::LineRenderer* ballLine = ObjectBallLine(other);
  if (!launcher || !ballLine) return;
  const Vec2 ghost = OnTable(GetTransform().Position());
  const Vec2 target = OnTable(other.GetObject().GetTransform().Position());
  if (!launcher->snappedOnBall || glm::length(target - OnTable(launcher->K)) > kSameBall) {
    Clear(*ballLine);
    return;
  }
  const ContactPrediction prediction =
      ContactPrediction::Predict(OnTable(launcher->CalculateVelocity(1.0f)), ghost, target);
  if (prediction.farSide) launcher->Detach();
  std::vector<Vec2> others = launcher->OtherBallCentres();
  std::erase_if(others, [&](Vec2 centre) { return glm::length(centre - target) <= kSameBall; });
  if (line1) DrawFrom(*line1, ghost, prediction.cueBall, others, *launcher);
  DrawFrom(*ballLine, target, prediction.objectBall, others, *launcher);
}

void WhiteBallOutline::OnTriggerExit(platform::Collider& other) {
  platform::LineRenderer* ballLine = ObjectBallLine(other);
  if (!ballLine) return;
  if (line1) Clear(*line1);
  Clear(*ballLine);
}

}  // namespace shot

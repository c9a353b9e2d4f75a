/*
 * Draws the prediction lines for the ball the ghost is snapped to, each time the trigger reports
 * that ball inside. The launcher supplies the snap, aim, tip and other balls, and the power slider
 * the speed. Two answers are worked out: a simple split of directions at the contact, and a traced
 * path for the actual shot, which is preferred when it meets the ball. The trace is kept between
 * calls and reused while its query is unchanged, whereas obstacles are applied afresh on every
 * call.
 */
#include "shot/WhiteBallOutline.hpp"

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/LineRenderer.hpp"
#include "shot/ContactPrediction.hpp"
#include "shot/PathLine.hpp"
#include "shot/PowerCurve.hpp"
#include "shot/PowerSliderBase.hpp"
#include "shot/PressThrough.hpp"
#include "shot/SweptAim.hpp"
#include "shot/WhiteBallLauncherBase.hpp"

namespace shot {

using platform::Vec2;
using platform::Vec3;

namespace {

Vec2 OnTable(Vec3 v) { return {v.x, v.z}; }

// The bounds limit ball centres, so one radius is added at each end to reach the cushions. Bounds
// from -10 to 10 with a radius of 0.3 give 20.6.
float TableLength(const WhiteBallLauncherBase& launcher) {
  const TableBounds bounds = launcher.Bounds();
  return bounds.xRight - bounds.xLeft + 2.0f * launcher.BallRadius();
}

// Long enough to judge the pot: a quarter of the table, or to the first ball or cushion the ball
// would meet when nearer (`others` are the balls in its way: every ball but the two in contact).
void DrawFrom(platform::LineRenderer& line, Vec2 from, Vec2 along, const std::vector<Vec2>& others,
              const WhiteBallLauncherBase& launcher) {
  // The direction is made a unit vector first, so the size of `along` has no effect on the line's
  // length.
  const Vec2 reach =
      platform::SafeNormalize(along) *
      SweptAim::PredictionLength(from, along, launcher.BallRadius(), others, launcher.Bounds(), TableLength(launcher));
  line.SetPositions({{from.x, WhiteBallOutline::kLineHeight, from.y},
                     {from.x + reach.x, WhiteBallOutline::kLineHeight, from.y + reach.y}});
}

void DrawPath(platform::LineRenderer& line, const std::vector<Vec2>& path) {
  std::vector<Vec3> points;
  points.reserve(path.size());
  for (const Vec2 point : path) points.emplace_back(point.x, WhiteBallOutline::kLineHeight, point.y);
  line.SetPositions(std::move(points));
}

void Clear(platform::LineRenderer& line) { line.SetPositions({Vec3(0.0f), Vec3(0.0f)}); }

// Exact comparison is intended: the smallest change of aim, power or tip counts as a new shot and
// costs one more trace.
bool SameShot(const platform::Shot& a, const platform::Shot& b) {
  return a.heading == b.heading && a.speed == b.speed && a.tipX == b.tipX && a.tipY == b.tipY;
}

// Decides whether a kept trace may be reused, so a field added to the query must be compared here
// too, or an outdated path would be drawn.
bool SameQuery(const CueBallPathQuery& a, const CueBallPathQuery& b) {
  return a.cueBall == b.cueBall && SameShot(a.shot, b.shot) && a.objectBall == b.objectBall &&
         a.ballRadius == b.ballRadius && a.length == b.length && a.spacing == b.spacing;
}

}  // namespace

void WhiteBallOutline::Awake() {
  // Added only when absent, so an object already set up with the component doesn't get a second
  // one.
  if (!GetObject().GetComponent<PressThrough>()) GetObject().AddComponent<PressThrough>();
}

// Each reference may stay empty. Without a launcher nothing is drawn, without an own line just the
// object ball's line is, and without a slider AidSpeed uses a default.
void WhiteBallOutline::Start() {
  const platform::Scene& scene = GetScene();
  if (auto* launcher = scene.FindObjectOfType<WhiteBallLauncherBase>(true)) WballLauncher = platform::RefTo(*launcher);
  if (auto* own = GetObject().GetComponent<platform::LineRenderer>()) line1 = platform::RefTo(*own);
  if (auto* slider = scene.FindObjectOfType<PowerSliderBase>(true)) power = platform::RefTo(*slider);
}

WhiteBallLauncherBase* WhiteBallOutline::Launcher() const { return WballLauncher.Get(); }

float WhiteBallOutline::AidSpeed() const {
  if (const PowerSliderBase* slider = power.Get()) return slider->AidSpeed();
  // Puts the slider's first value through the power curve, with the shot's top speed as the
  // maximum.
  return PowerCurve::Speed(PowerSliderBase::kFirstValue, static_cast<float>(platform::Shot::kMaxSpeed));
}

const CueBallPathResult& WhiteBallOutline::Traced(const CueBallPathQuery& query) {
  // The empty-path test forces the first trace, when nothing has been worked out yet. It also
  // means that a trace which gave no path is repeated on the next call.
  if (!SameQuery(query, tracedFor) || traced.path.empty()) {
    tracedFor = query;
    traced = CueBallPath::Trace(query);
  }
  // Refers to the member, so the next call with a different query overwrites what the caller
  // holds.
  return traced;
}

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
  // The ball is matched by position against the snap centre K. A neighbour loses its own line, but
  // line1 is left alone because the snapped ball's call may have drawn it.
  if (!launcher->snappedOnBall || glm::length(target - OnTable(launcher->K)) > kSameBall) {
    Clear(*ballLine);
    return;
  }
  // Only the direction counts here, so a magnitude of 1 will do. It is taken towards the ghost and
  // therefore includes squirt.
  const ContactPrediction prediction =
      ContactPrediction::Predict(OnTable(launcher->CalculateVelocity(1.0f)), ghost, target);
  // This call still draws its lines; a later one clears the ball's line if the aim hasn't snapped
  // again by then.
  if (prediction.farSide) launcher->Detach();
  std::vector<Vec2> others = launcher->OtherBallCentres();
  // Both lines start at the contact, where the target would stand in the way at once. The cue ball
  // is already missing from the list.
  std::erase_if(others, [&](Vec2 centre) { return glm::length(centre - target) <= kSameBall; });
  const float radius = launcher->BallRadius();
  // The query knows just the two balls in contact. Its length is a quarter of the table, so a
  // table of 20.6 gives a path of 5.15.
  const CueBallPathResult& path = Traced({.cueBall = OnTable(launcher->GetTransform().Position()),
                                          .shot = launcher->AimedShot(AidSpeed()),
                                          .objectBall = target,
                                          .ballRadius = radius,
                                          .length = 0.25f * TableLength(*launcher),
                                          .spacing = kPathSpacing});
  // A shot too soft to reach the ball has no path after it, but its pot line still guides the
  // aim; a grazing aim the trace just misses shows the split at the ghost.
  const bool met = path.meets && path.objectDirection != Vec2(0.0f);
  DrawFrom(*ballLine, target, met ? path.objectDirection : prediction.objectBall, others, *launcher);
  if (!line1) return;
  if (path.meets) {
    // The trace ignored other balls and cushions, so they are passed in here. This runs on every
    // call, and a moved neighbour shows without a new trace.
    DrawPath(*line1, PathLine::Drawn(path.path, radius, others, launcher->Bounds()));
  } else {
    DrawFrom(*line1, ghost, prediction.cueBall, others, *launcher);
  }
}

// Any ball leaving clears the cue ball's line too. If the snapped ball is still inside, its next
// OnTriggerStay draws the line again.
void WhiteBallOutline::OnTriggerExit(platform::Collider& other) {
  platform::LineRenderer* ballLine = ObjectBallLine(other);
  if (!ballLine) return;
  if (line1) Clear(*line1);
  Clear(*ballLine);
}

}  // namespace shot

#include "shot/FineAimStrip.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/LineRenderer.hpp"
#include "shot/AimGeometry.hpp"
#include "shot/WhiteBallLauncherBase.hpp"

namespace shot {

using platform::Vec3;

namespace {
Vec3 TurnedAbout(Vec3 centre, Vec3 point, float degrees) {
  const float radians = degrees * platform::kDegToRad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const Vec3 arm = point - centre;
  return {centre.x + arm.x * c - arm.z * s, point.y, centre.z + arm.x * s + arm.z * c};
}
}  // namespace

void FineAimStrip::OnDrag(const platform::PointerEventData& data) {
  WhiteBallLauncherBase* launcher = Launcher();
  if (!launcher || data.delta.y == 0.0f) return;
  // Screen y runs down: a drag up is a negative delta and turns counter-clockwise.
  Turn(*launcher, -data.delta.y * degreesPerPixel);
}

WhiteBallLauncherBase* FineAimStrip::Launcher() const { return GetScene().FindObjectOfType<WhiteBallLauncherBase>(); }

void FineAimStrip::Turn(WhiteBallLauncherBase& launcher, float degrees) {
  platform::GameObject* ghost = launcher.outline.Get();
  if (!ghost || !ghost->ActiveSelf() || launcher.freeBall || !std::isfinite(degrees)) return;
  const Vec3 ball = launcher.GetTransform().Position();
  Vec3 aimPoint = TurnedAbout(ball, ghost->GetTransform().Position(), degrees);
  if (launcher.snappedOnBall) {
    Vec3 hit(0.0f);
    if (MeetCircle(ball, aimPoint - ball, launcher.K, launcher.r, hit)) {
      aimPoint = hit;
      launcher.circleAngle = AimGeometry::HeadingDegrees(launcher.K, hit);
    } else {
      launcher.snappedOnBall = false;
    }
  }
  ghost->GetTransform().SetPosition(aimPoint);
  if (launcher.threshold) launcher.threshold->GetTransform().SetPosition(aimPoint);
  if (launcher.lineRenderer) {
    launcher.lineRenderer->SetPosition(0, ball);
    launcher.lineRenderer->SetPosition(1, aimPoint);
  }
  launcher.CalculateAngle();
}

bool FineAimStrip::MeetCircle(Vec3 cueBall, Vec3 heading, Vec3 centre, float radius, Vec3& hit) {
  const platform::Vec2 direction = platform::SafeNormalize(platform::Vec2(heading.x, heading.z));
  const platform::Vec2 toCentre(centre.x - cueBall.x, centre.z - cueBall.z);
  const float along = glm::dot(toCentre, direction);
  const float missSquared = glm::dot(toCentre, toCentre) - along * along;
  const float half = radius * radius - missSquared;
  if (along <= 0.0f || half < 0.0f) return false;
  const float distance = along - std::sqrt(half);
  hit = {cueBall.x + direction.x * distance, cueBall.y, cueBall.z + direction.y * distance};
  return true;
}

}  // namespace shot

/*
 * Makes one shadow object at Start, places it anew from the ball's position each frame, and
 * destroys it along with this component.
 */
#include "shot/FakeShadowController.hpp"

#include "platform/core/Scene.hpp"

namespace shot {

void FakeShadowController::Start() {
  if (platform::GameObject* made = GetScene().Instantiate(shadowTemplate)) shadow = made->Handle();
}

void FakeShadowController::Update() {
  platform::GameObject* shade = shadow.Get();
  platform::GameObject* centre = table.Get();
  if (!shade || !centre) return;
  const platform::Vec3 ball = GetTransform().Position();
  const platform::Vec3 away = platform::SafeNormalize(ball - centre->GetTransform().Position());
  // Only the x part of the direction is used. With the ball at (3, 0, 4) from the centre, `away`
  // is (0.6, 0, 0.8) and the shadow shifts 0.024 in x, while the z shift stays fixed.
  shade->GetTransform().SetPosition({ball.x + 0.04f * away.x, ball.y - 0.2f, ball.z - 0.04f});
}

void FakeShadowController::OnDestroy() {
  if (platform::GameObject* shade = shadow.Get()) GetScene().Destroy(*shade);
}

}  // namespace shot

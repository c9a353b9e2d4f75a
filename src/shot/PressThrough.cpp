/*
 * Hands a press on this object to whatever a vertical ray finds under the pointer. OnMouseDown
 * stores that target in `pressed`, and OnMouseUp notifies the same one, even if the pointer has
 * moved off it since.
 */
#include "shot/PressThrough.hpp"

#include "platform/App.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"

namespace shot {

namespace {

// The ray starts here and goes down, so anything higher is not found.
constexpr float kRayHeight = 1000.0f;

template <class Call>
void Notify(platform::GameObject* target, Call call) {
  if (!target) return;
  // A copy: a handler may add or remove components.
  const std::vector<std::shared_ptr<platform::Component>> components = target->Components();
  for (const std::shared_ptr<platform::Component>& component : components) {
    // An earlier handler in this loop may have destroyed or disabled a later component, so each is
    // checked just before its call.
    if (!component->IsDestroyed() && component->IsActiveAndEnabled()) call(*component);
  }
}

}  // namespace

platform::GameObject* PressThrough::SolidBelowPointer() const {
  const platform::Camera* camera = platform::Camera::Main(GetScene());
  if (!camera) return nullptr;
  const platform::Vec3 ground = camera->ScreenToWorld(GetApp().GetInput().MousePosition());
  // Only x and z of the camera's point are used; the height comes from the ray.
  const auto hit = GetApp().Physics().Raycast({ground.x, kRayHeight, ground.z}, {0.0f, -1.0f, 0.0f}, 1.0e6f, false);
  platform::GameObject* below = hit ? hit->object.Get() : nullptr;
  // Returning this object would make OnMouseDown notify itself without end.
  return below == &GetObject() ? nullptr : below;
}

void PressThrough::OnMouseDown() {
  platform::GameObject* below = SolidBelowPointer();
  // With nothing below, the reference is emptied, so the release cannot reach the target of an
  // earlier press.
  pressed = below ? below->Handle() : platform::Ref<platform::GameObject>();
  Notify(below, [](platform::Component& c) { c.OnMouseDown(); });
}

void PressThrough::OnMouseUp() {
  Notify(pressed.Get(), [](platform::Component& c) { c.OnMouseUp(); });
  // Cleared so that a second release without a new press notifies nobody.
  pressed = nullptr;
}

}  // namespace shot

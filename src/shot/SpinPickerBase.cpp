#include "shot/SpinPickerBase.hpp"

#include "platform/App.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "shot/SpinPad.hpp"
#include "shot/WhiteBallLauncherBase.hpp"

namespace shot {

using platform::Vec3;

namespace {

template <class T>
platform::Ref<T> ComponentOn(platform::GameObject* object) {
  T* found = object ? object->GetComponent<T>() : nullptr;
  return found ? platform::RefTo(*found) : platform::Ref<T>();
}

// The world point that a local position of `object` would have under its present parent.
Vec3 WorldOfLocal(platform::GameObject& object, Vec3 local) {
  platform::Transform* parent = object.GetTransform().Parent();
  return parent ? parent->TransformPoint(local) : local;
}

}  // namespace

void SpinPickerBase::Start() {
  anim2 = ComponentOn<platform::Animator>(blackRect.Get());
  anim = ComponentOn<platform::Animator>(GetScene().Find(kBigBallName, true));
  FindLauncher();
  if (circle2) initialPosStart = circle2->GetTransform().LocalPosition();
  if (circle1) localPosInit = circle1->GetTransform().LocalPosition();
  rectCollider = ComponentOn<platform::BoxCollider>(blackRect.Get());
}

void SpinPickerBase::OnMouseDown() {
  if (!MayPress() || !circle1 || !circle2) return;
  if (!firstTouchDone) {
    firstTouchDone = true;
    initialPos = circle1->GetTransform().Position();
    initialPosCircle2 = circle2->GetTransform().LocalPosition();
  }
  if (!fT) {
    fT = true;
    centerStart = circle1->GetTransform().Position();
  }
  mouseDown = true;
}

void SpinPickerBase::OnMouseOver() {
  if (mouseDown) DragStep();
}

// The picker lies in the table plane like everything the top-down camera shows: its "up" on
// screen is world +z, so the indicator's plane displacement is its local (x, z).
void SpinPickerBase::DragStep() {
  const platform::Camera* camera = platform::Camera::Main(GetScene());
  if (!camera || !circle1 || !circle2) return;
  // The dot and indicator are the picker's children: their local offsets do not change with its
  // drawn scale, its reach on the table does.
  const Vec3 dot = SpinPad::HoldDot(camera->ScreenToWorld(GetApp().GetInput().MousePosition()), centerStart,
                                    GetTransform().LossyScale().x);
  circle1->GetTransform().SetPosition(dot);
  const Vec3 moved = dot - initialPos;
  circle2->GetTransform().SetPosition(WorldOfLocal(*circle2, initialPosCircle2) + Vec3(moved.x, 0.0f, moved.z));
  const Vec3 displacement = circle2->GetTransform().LocalPosition() - initialPosStart;
  if (WhiteBallLauncherBase* launcher = Launcher()) {
    launcher->tip = SpinPad::TipFor({displacement.x, displacement.z});
  }
}

void SpinPickerBase::hideController() {
  mouseDown = false;
  firstTouchDone = false;
  if (anim) anim->Play("CueSpinFadeOut");
  if (anim2) anim2->Play("ChangeAlphaBackwards");
  if (rectCollider) rectCollider->SetEnabled(false);
}

void SpinPickerBase::resetPositions() {
  if (circle1) circle1->GetTransform().SetLocalPosition(localPosInit);
  if (circle2) circle2->GetTransform().SetLocalPosition(initialPosStart);
  if (!Launcher()) FindLauncher();
  if (WhiteBallLauncherBase* launcher = Launcher()) launcher->tip = platform::Vec2(0.0f);
}

}  // namespace shot

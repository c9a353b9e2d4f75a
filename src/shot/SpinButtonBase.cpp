#include "shot/SpinButtonBase.hpp"

#include "platform/render/Animator.hpp"
#include "shot/CueSpinBackgroundController.hpp"

namespace shot {

namespace {

platform::Ref<platform::Animator> AnimatorOn(const platform::Ref<platform::GameObject>& object) {
  platform::Animator* animator = object ? object->GetComponent<platform::Animator>() : nullptr;
  return animator ? platform::RefTo(*animator) : platform::Ref<platform::Animator>();
}

}  // namespace

void SpinButtonBase::Start() {
  anim = AnimatorOn(bigCueSpin);
  anim2 = AnimatorOn(blackRect);
}

void SpinButtonBase::OnMouseDown() {
  if (MayOpen()) Open();
}

void SpinButtonBase::Open() {
  if (anim) anim->Play("CueSpinFade");
  if (anim2) anim2->Play("ChangeAlpha");
  // While the picker is open the backdrop takes the presses meant for the table behind it.
  if (blackRect) {
    if (auto* backdrop = blackRect->GetComponent<CueSpinBackgroundController>()) backdrop->enableCollider();
  }
}

}  // namespace shot

/*
 * Runs the return rail's copies: one instance registers for the app, Start hides the copies, and a
 * pocketed ball's name brings them back at the rail's start.
 */
#include "match/RollingScript.hpp"

#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"

namespace match {

RollingScript* RollingScript::instance(platform::App& app) { return app.Context().Get<Registered>().instance.Get(); }

void RollingScript::Awake() {
  Registered& registered = GetApp().Context().Get<Registered>();
  // A later instance takes the place only when the registered reference is empty.
  if (!registered.instance) registered.instance = platform::RefTo(*this);
}

void RollingScript::Start() {
  for (const platform::Ref<platform::GameObject>& copy : AllBalls) {
    if (copy) copy->SetActive(false);
  }
}

void RollingScript::SetBall_Position(std::string_view name) {
  // The loop does not stop at a match, so copies sharing a name all appear.
  for (const platform::Ref<platform::GameObject>& copy : AllBalls) {
    if (!copy || copy->Name() != name) continue;
    copy->GetTransform().SetLocalScale(platform::Vec3(kCopyScale));
    if (Pos) copy->GetTransform().SetPosition(Pos->GetTransform().Position());
    copy->SetActive(true);
  }
}

}  // namespace match

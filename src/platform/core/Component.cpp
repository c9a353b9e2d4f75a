/*
 * Gives a component its surroundings and its timed calls. The accessors go through the owner,
 * which starts out null, so they can be used only once the component belongs to an object. Delayed
 * and repeating calls are coroutines passed to StartRoutine, so StopAllRoutines covers them as
 * well.
 */
#include "platform/core/Component.hpp"

#include "platform/core/Clock.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Scheduler.hpp"

namespace platform {

Transform& Component::GetTransform() const { return owner->GetTransform(); }
Scene& Component::GetScene() const { return owner->GetScene(); }
App& Component::GetApp() const { return owner->GetApp(); }
const DeviceServices& Component::Services() const { return owner->GetScene().Services(); }
Log& Component::GetLog() const { return owner->GetScene().GetLog(); }
float Component::DeltaTime() const { return owner->GetScene().GetClock().DeltaTime(); }

bool Component::IsActiveAndEnabled() const { return enabled && !destroyed && owner->ActiveInHierarchy(); }

void Component::StartRoutine(Routine routine) { GetScene().GetScheduler().Start(*this, std::move(routine)); }

void Component::StopAllRoutines() { GetScene().GetScheduler().StopOwnedBy(*this); }

namespace {
// Parameters are taken by value so the coroutine holds its own copies; a reference could dangle
// once Invoke has returned.
Routine CallLater(double delaySeconds, std::function<void()> call) {
  co_await Wait{delaySeconds};
  call();
}

// Has no exit of its own and runs until the routine is stopped. A delay of 0.5 and an interval of
// 2 call at about 0.5, 2.5 and 4.5 seconds; with no delay, the first call happens inside
// InvokeRepeating itself.
Routine CallRepeatedly(double delaySeconds, double intervalSeconds, std::function<void()> call) {
  if (delaySeconds > 0.0) co_await Wait{delaySeconds};
  for (;;) {
    call();
    co_await Wait{intervalSeconds};
  }
}
}  // namespace

void Component::Invoke(double delaySeconds, std::function<void()> call) {
  StartRoutine(CallLater(delaySeconds, std::move(call)));
}

void Component::InvokeRepeating(double delaySeconds, double intervalSeconds, std::function<void()> call) {
  StartRoutine(CallRepeatedly(delaySeconds, intervalSeconds, std::move(call)));
}

}  // namespace platform

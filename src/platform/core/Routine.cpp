#include "platform/core/Routine.hpp"

#include "platform/core/Clock.hpp"

namespace platform {

void Wait::await_suspend(Routine::Handle handle) const {
  Routine::promise_type& promise = handle.promise();
  // A zero wait still yields to the next frame: the wake time is strictly after "now".
  const std::int64_t now = promise.clock ? promise.clock->NowNs() : 0;
  promise.wakeAtNs = now + (seconds > 0.0 ? Clock::ToNanos(seconds) : 1);
}

}  // namespace platform

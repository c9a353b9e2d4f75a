#include "platform/core/Scheduler.hpp"

#include "platform/core/Clock.hpp"
#include "platform/core/Component.hpp"

namespace platform {

void Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid() || owner.IsDestroyed()) return;
  routine.Bind(clock);
  routine.Resume();
  if (routine.Done()) return;
  auto entry = std::make_shared<Entry>();
  entry->owner = owner.weak_from_this();
  entry->ownerAddress = &owner;
  entry->routine = std::move(routine);
  entries.push_back(std::move(entry));
}

void Scheduler::RunDue() {
  running = true;
  // Routines started meanwhile are not in the snapshot and wait for a later frame.
  const std::vector<std::shared_ptr<Entry>> snapshot = entries;
  for (const std::shared_ptr<Entry>& entry : snapshot) {
    if (entry->cancelled || entry->routine.Done()) continue;
    std::shared_ptr<Component> owner = entry->owner.lock();
    if (!owner || owner->IsDestroyed()) {
      entry->cancelled = true;
      continue;
    }
    if (entry->routine.WakeAtNs() > clock.NowNs()) continue;
    entry->routine.Resume();
  }
  running = false;
  DropFinished();
}

void Scheduler::StopOwnedBy(const Component& owner) {
  for (const std::shared_ptr<Entry>& entry : entries) {
    if (entry->ownerAddress == &owner) entry->cancelled = true;
  }
  // A routine that stops its own owner's routines is still on the stack: drop it after it yields.
  if (!running) DropFinished();
}

void Scheduler::DropFinished() {
  std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return e->cancelled || e->routine.Done(); });
}

}  // namespace platform

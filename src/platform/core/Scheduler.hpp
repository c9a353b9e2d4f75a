#pragma once
// Runs the delayed routines of one device, each tied to the component that started it.
#include <memory>
#include <vector>

#include "platform/core/Routine.hpp"

namespace platform {

class Clock;
class Component;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock(clock) {}

  void Start(Component& owner, Routine routine);
  // Resumes every routine whose wake time has come; routines of destroyed owners are dropped.
  void RunDue();
  void StopOwnedBy(const Component& owner);
  std::size_t Count() const { return entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<Component> owner;
    const Component* ownerAddress = nullptr;
    Routine routine;
    bool cancelled = false;
  };
  void DropFinished();

  const Clock& clock;
  // Entries live on the heap so a routine may start or stop routines while it runs.
  std::vector<std::shared_ptr<Entry>> entries;
  bool running = false;
};

}  // namespace platform

#pragma once
// A widget's notice (a click, a new value): a list of actions run in the order they were added.
// Bind a component's method with a handle so a destroyed listener is skipped, not called.
#include <functional>
#include <vector>

#include "platform/core/Ref.hpp"

namespace platform {

template <class... Args>
class UiEvent {
 public:
  using Action = std::function<void(Args...)>;

  void AddListener(Action action) { actions.push_back(std::move(action)); }
  template <class T>
  void AddListener(Ref<T> target, void (T::*method)(Args...)) {
    actions.push_back([target, method](Args... args) {
      if (T* alive = target.Get()) (alive->*method)(args...);
    });
  }
  void RemoveAllListeners() { actions.clear(); }
  std::size_t ListenerCount() const { return actions.size(); }

  // Runs a copy, so an action may add or clear listeners while it runs.
  void Invoke(Args... args) const {
    const std::vector<Action> running = actions;
    for (const Action& action : running) action(args...);
  }

 private:
  std::vector<Action> actions;
};

}  // namespace platform

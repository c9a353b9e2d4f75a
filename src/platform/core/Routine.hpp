#pragma once
// Delayed routines as C++20 coroutines: `co_await Wait{4.0}` resumes on the first frame whose
// time reaches the wake time. A routine is owned by its component and destroyed with it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class Clock;

class Routine {
 public:
  struct promise_type {
    const Clock* clock = nullptr;
    std::int64_t wakeAtNs = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle(handle) {}
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle); }
  bool Done() const { return !handle || handle.done(); }
  std::int64_t WakeAtNs() const { return handle ? handle.promise().wakeAtNs : 0; }
  void Bind(const Clock& clock) { handle.promise().clock = &clock; }
  void Resume() { handle.resume(); }

 private:
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

// Suspends the routine for the given number of seconds of frame time (0: until the next frame).
struct Wait {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

}  // namespace platform

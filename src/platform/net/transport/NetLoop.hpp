#pragma once
// The event loop that all network transports of one owner run on. A device polls its loop once per
// frame on the frame thread (Poll never blocks); the room service runs its own loop on one thread.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

class NetLoop {
 public:
  struct Impl;

  NetLoop();
  NetLoop(const NetLoop&) = delete;
  NetLoop& operator=(const NetLoop&) = delete;
  ~NetLoop();

  // Runs the handlers that are ready; returns how many ran.
  std::size_t Poll();
  // Runs handlers until Stop (which any thread may call).
  void Run();
  void Stop();
  // Any thread: runs `work` on the loop's thread.
  void Post(std::function<void()> work);

  Impl& Internals() { return *impl; }

 private:
  std::unique_ptr<Impl> impl;
};

// Calls `tick` on the loop every period until cancelled or destroyed.
class NetTimer {
 public:
  explicit NetTimer(NetLoop& loop);
  NetTimer(const NetTimer&) = delete;
  NetTimer& operator=(const NetTimer&) = delete;
  ~NetTimer();

  void Every(std::chrono::nanoseconds period, std::function<void()> tick);
  void Cancel();

 private:
  struct State;
  std::shared_ptr<State> state;
};

// Calls `onSignal` on the loop when the process receives SIGTERM or SIGINT.
class StopSignals {
 public:
  StopSignals(NetLoop& loop, std::function<void(int signal)> onSignal);
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  ~StopSignals();

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace platform

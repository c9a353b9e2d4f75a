/*
 * Runs posted work, timer ticks and signal callbacks as handlers of one io_context, so they
 * execute only inside Poll or Run. Timer and signal waits are one-shot and are started again after
 * their callback. The loop must outlive both kinds of object.
 */
#include "platform/net/transport/NetLoop.hpp"

#include <csignal>

#include "platform/net/transport/AsioLoop.hpp"

namespace platform {

NetLoop::NetLoop() : impl(std::make_unique<Impl>()) {}

NetLoop::~NetLoop() = default;

std::size_t NetLoop::Poll() {
  // poll stops the context when it runs out of work, and a stopped context runs nothing until
  // restarted.
  if (impl->io.stopped()) impl->io.restart();
  return impl->io.poll();
}

void NetLoop::Run() {
  if (impl->io.stopped()) impl->io.restart();
  // Keeps run from returning while no handler is pending.
  auto guard = boost::asio::make_work_guard(impl->io);
  impl->io.run();
}

void NetLoop::Stop() { impl->io.stop(); }

void NetLoop::Post(std::function<void()> work) { boost::asio::post(impl->io, std::move(work)); }

struct NetTimer::State : std::enable_shared_from_this<NetTimer::State> {
  explicit State(boost::asio::io_context& io) : timer(io) {}
  boost::asio::steady_timer timer;
  std::chrono::nanoseconds period{0};
  std::function<void()> tick;
  bool active = false;

  void Arm() {
    // Counted from the end of the tick: a 50 ms period with a 10 ms tick repeats about every 60
    // ms.
    timer.expires_after(period);
    timer.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
      // A wait that has already expired can no longer be cancelled, so Cancel also clears active.
      if (error || !self->active) return;
      self->tick();
      if (self->active) self->Arm();
    });
  }
};

NetTimer::NetTimer(NetLoop& loop) : state(std::make_shared<State>(loop.Internals().io)) {}

NetTimer::~NetTimer() { Cancel(); }

void NetTimer::Every(std::chrono::nanoseconds period, std::function<void()> tick) {
  Cancel();
  state->period = period;
  state->tick = std::move(tick);
  state->active = true;
  state->Arm();
}

void NetTimer::Cancel() {
  state->active = false;
  state->timer.cancel();
}

struct StopSignals::State {
  explicit State(boost::asio::io_context& io) : signals(io, SIGTERM, SIGINT) {}
  boost::asio::signal_set signals;
  std::function<void(int)> onSignal;

  void Wait() {
    signals.async_wait([this](const boost::system::error_code& error, int signal) {
      if (error) return;
      onSignal(signal);
      Wait();
    });
  }
};

StopSignals::StopSignals(NetLoop& loop, std::function<void(int)> onSignal)
    : state(std::make_unique<State>(loop.Internals().io)) {
  state->onSignal = std::move(onSignal);
  state->Wait();
}

StopSignals::~StopSignals() {
  boost::system::error_code ignored;
  state->signals.cancel(ignored);
}

}  // namespace platform

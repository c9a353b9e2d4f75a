/*
 * Runs Redis commands over hiredis's asynchronous API, with Asio waits on its descriptor in place
 * of an event library. Send files each call under a number with its own deadline, connects if
 * there is no connection, and gives hiredis the number to hand back with the reply. A reply, a
 * failure and the deadline all lead to Answer; the first to arrive removes the call, so its
 * callback runs at most once. The hooks set in Connect record what hiredis wants to read or write,
 * and Wait turns that into one-shot waits. Asio handlers hold weak pointers, so they do nothing
 * once the state is gone.
 */
#include "server/RedisLink.hpp"

#include <hiredis/async.h>
#include <hiredis/hiredis.h>

#include <map>

#include "platform/net/transport/AsioLoop.hpp"

namespace server {
namespace {

using Descriptor = boost::asio::posix::stream_descriptor;

// Arrays are copied recursively, nested ones included. A nil reply, and any type without a case
// here, comes out as the default Nil.
RedisReply Copy(const redisReply& reply) {
  RedisReply copy;
  switch (reply.type) {
    case REDIS_REPLY_INTEGER:
      copy.kind = RedisReply::Kind::Integer;
      copy.integer = reply.integer;
      break;
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
    case REDIS_REPLY_ERROR:
      copy.kind = reply.type == REDIS_REPLY_STRING   ? RedisReply::Kind::Text
                  : reply.type == REDIS_REPLY_STATUS ? RedisReply::Kind::Status
                                                     : RedisReply::Kind::Error;
      // Copied by length, not up to a terminator, so values holding zero bytes arrive whole.
      copy.text.assign(reply.str, reply.len);
      break;
    case REDIS_REPLY_ARRAY:
      copy.kind = RedisReply::Kind::Array;
      for (std::size_t i = 0; i < reply.elements; ++i) copy.elements.push_back(Copy(*reply.element[i]));
      break;
    default:
      break;
  }
  return copy;
}

}  // namespace

struct RedisLink::State : std::enable_shared_from_this<State> {
  State(boost::asio::io_context& io, std::string host, std::uint16_t port, std::chrono::milliseconds timeout)
      : io(io), host(std::move(host)), port(port), timeout(timeout) {}

  struct Call {
    Done done;
    // Erasing the call destroys its timer, which cancels the wait; the handler then sees an error
    // and does not time the call out.
    std::unique_ptr<boost::asio::steady_timer> deadline;
  };

  bool Connect();
  void Send(const std::vector<std::string>& arguments, Done done);
  void Answer(std::uint64_t id, std::optional<RedisReply> reply);
  void Fail(std::uint64_t id);
  void TimeOut(std::uint64_t id);
  void Wait(Descriptor::wait_type type);
  void Close();

  static State& Of(void* data) { return *static_cast<State*>(data); }
  static void OnReply(redisAsyncContext* context, void* reply, void* call);
  static void OnConnect(const redisAsyncContext* context, int status);

  boost::asio::io_context& io;
  const std::string host;
  const std::uint16_t port;
  const std::chrono::milliseconds timeout;
  redisAsyncContext* context = nullptr;
  std::unique_ptr<Descriptor> socket;
  // What hiredis currently wants, as opposed to the two waiting flags below, which say whether an
  // Asio wait is already outstanding for that direction.
  bool reading = false;
  bool writing = false;
  bool waitingRead = false;
  bool waitingWrite = false;
  bool connected = false;
  bool closing = false;
  std::uint64_t nextCall = 1;
  // Counts connections, so a handler left over from an earlier one can tell that it is stale.
  std::uint64_t generation = 0;
  std::map<std::uint64_t, Call> calls;
};

bool RedisLink::State::Connect() {
  context = redisAsyncConnect(host.c_str(), port);
  if (context == nullptr) return false;
  // hiredis can return a context that already carries an error, and it still has to be freed. The
  // cleanup hook is not set yet, so the pointer is cleared by hand.
  if (context->err != 0) {
    redisAsyncFree(context);
    context = nullptr;
    return false;
  }
  context->data = this;
  context->ev.data = this;
  context->ev.addRead = [](void* data) {
    Of(data).reading = true;
    Of(data).Wait(Descriptor::wait_read);
  };
  context->ev.delRead = [](void* data) { Of(data).reading = false; };
  context->ev.addWrite = [](void* data) {
    Of(data).writing = true;
    Of(data).Wait(Descriptor::wait_write);
  };
  context->ev.delWrite = [](void* data) { Of(data).writing = false; };
  // hiredis owns the descriptor and closes it itself: the stream only watches it.
  context->ev.cleanup = [](void* data) {
    State& state = Of(data);
    if (state.socket) state.socket->release();
    state.socket.reset();
    state.context = nullptr;
    state.connected = false;
    state.reading = state.writing = state.waitingRead = state.waitingWrite = false;
  };
  // Setting this callback makes hiredis ask for a write wait at once. There is no socket yet, so
  // Wait ignores it; the command Send issues right after Connect asks again.
  redisAsyncSetConnectCallback(context, &State::OnConnect);
  ++generation;
  socket = std::make_unique<Descriptor>(io, context->c.fd);
  return true;
}

void RedisLink::State::OnConnect(const redisAsyncContext* context, int status) {
  Of(context->data).connected = status == REDIS_OK;
}

void RedisLink::State::Wait(Descriptor::wait_type type) {
  const bool forRead = type == Descriptor::wait_read;
  bool& waiting = forRead ? waitingRead : waitingWrite;
  // At most one wait per direction: hiredis may ask for the same one many times.
  if (!socket || waiting) return;
  waiting = true;
  socket->async_wait(
      type, [weak = weak_from_this(), forRead, generation = generation](const boost::system::error_code& error) {
        const auto state = weak.lock();
        // A wait on a connection since replaced says nothing about the current one.
        if (!state || state->generation != generation) return;
        (forRead ? state->waitingRead : state->waitingWrite) = false;
        if (error || state->context == nullptr) return;
        if (forRead && state->reading) redisAsyncHandleRead(state->context);
        if (!forRead && state->writing) redisAsyncHandleWrite(state->context);
        // Handling may have freed the context (a lost connection); then there is nothing to watch.
        if (forRead && state->reading) state->Wait(Descriptor::wait_read);
        if (!forRead && state->writing) state->Wait(Descriptor::wait_write);
      });
}

void RedisLink::State::Send(const std::vector<std::string>& arguments, Done done) {
  const std::uint64_t id = nextCall++;
  // The deadline starts before any connecting, so it covers the connection attempt as well as the
  // reply.
  auto deadline = std::make_unique<boost::asio::steady_timer>(io, timeout);
  deadline->async_wait([weak = weak_from_this(), id](const boost::system::error_code& error) {
    const auto state = weak.lock();
    if (state && !error) state->TimeOut(id);
  });
  calls.emplace(id, Call{std::move(done), std::move(deadline)});
  // The pointers refer into `arguments`, which is enough because hiredis formats the command into
  // its own buffer before the call returns.
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const std::string& argument : arguments) {
    argv.push_back(argument.data());
    lengths.push_back(argument.size());
  }
  const bool sent = (context != nullptr || Connect()) &&
                    // NOLINTNEXTLINE(performance-no-int-to-ptr): hiredis hands the call's id back as its private data.
                    redisAsyncCommandArgv(context, &State::OnReply, reinterpret_cast<void*>(id),
                                          static_cast<int>(argv.size()), argv.data(), lengths.data()) == REDIS_OK;
  if (!sent) Fail(id);
}

void RedisLink::State::OnReply(redisAsyncContext* context, void* reply, void* call) {
  State& state = Of(context->data);
  // While closing, hiredis passes every pending call here with no reply; their callbacks are
  // dropped, not run.
  if (state.closing) return;
  const auto id = reinterpret_cast<std::uintptr_t>(call);
  if (reply != nullptr) return state.Answer(id, Copy(*static_cast<redisReply*>(reply)));
  // No reply: hiredis is tearing the connection down; answer once it is done, not from inside it.
  state.Fail(id);
}

// Posts the answer instead of giving it directly, so a callback never runs inside Send or a
// teardown, where a new command would meet a half-freed context.
void RedisLink::State::Fail(std::uint64_t id) {
  boost::asio::post(io, [weak = weak_from_this(), id] {
    if (const auto state = weak.lock()) state->Answer(id, std::nullopt);
  });
}

void RedisLink::State::Answer(std::uint64_t id, std::optional<RedisReply> reply) {
  auto found = calls.find(id);
  // Already answered: for example, a call that timed out also gets a posted failure from the
  // teardown its own timeout caused.
  if (found == calls.end()) return;
  // Taken out and erased before it runs, so the callback is free to send further commands and a
  // second answer finds nothing.
  Done done = std::move(found->second.done);
  calls.erase(found);
  done(std::move(reply));
}

void RedisLink::State::TimeOut(std::uint64_t id) {
  if (!calls.contains(id)) return;
  // A call that got no answer in time leaves the connection in doubt: the next call starts afresh.
  if (context != nullptr) redisAsyncFree(context);
  Answer(id, std::nullopt);
}

void RedisLink::State::Close() {
  // Set first, since redisAsyncFree calls OnReply for the pending calls before it returns.
  closing = true;
  if (context != nullptr) redisAsyncFree(context);
}

RedisLink::RedisLink(platform::NetLoop& loop, std::string host, std::uint16_t port,
                     std::chrono::milliseconds callTimeout)
    : state(std::make_shared<State>(loop.Internals().io, std::move(host), port, callTimeout)) {}

RedisLink::~RedisLink() { state->Close(); }

void RedisLink::Command(const std::vector<std::string>& arguments, Done done) {
  state->Send(arguments, std::move(done));
}

bool RedisLink::Connected() const { return state->connected; }

}  // namespace server

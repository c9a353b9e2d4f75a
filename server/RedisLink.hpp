#pragma once
// One asynchronous hiredis connection driven by the service's own loop, so the loop never waits
// on Redis. hiredis has no command timeouts: every call carries a deadline here, and a call that
// misses it answers "no reply" and the connection is replaced, since its state is then in doubt.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/transport/NetLoop.hpp"
#include "server/RedisReply.hpp"

namespace server {

class RedisLink {
 public:
  // No reply: the call failed, timed out, or the connection is gone.
  using Done = std::function<void(std::optional<RedisReply> reply)>;

  RedisLink(platform::NetLoop& loop, std::string host, std::uint16_t port, std::chrono::milliseconds callTimeout);
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;
  ~RedisLink();

  // Sends `arguments` as one command; each is passed as is, never parsed. Reconnects if needed.
  void Command(const std::vector<std::string>& arguments, Done done);
  bool Connected() const;

 private:
  struct State;
  std::shared_ptr<State> state;
};

}  // namespace server

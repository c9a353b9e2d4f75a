#pragma once
// A throwaway redis-server for one test: loopback only, a free port, nothing saved, its own
// temporary folder. Tests skip when redis-server is not installed.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace support {

class RedisProcess {
 public:
  RedisProcess() = default;
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;
  ~RedisProcess();

  static bool Installed();
  // Starts the server and waits (a bounded time) until it answers; the reason if it does not.
  std::optional<std::string> Start();
  std::uint16_t Port() const { return port; }
  // A server that stops answering without closing its connections, and one that comes back.
  void Pause();
  void Resume();
  // Kills the server and starts a fresh, empty one on the same port.
  std::optional<std::string> Restart();

 private:
  static std::optional<std::string> Executable();
  bool Answers() const;
  std::optional<std::string> Launch();
  void Kill();
  void Stop();

  pid_t pid = -1;
  std::uint16_t port = 0;
  std::string folder;
};

}  // namespace support

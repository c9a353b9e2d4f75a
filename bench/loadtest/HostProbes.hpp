#pragma once
// What the load test reads from the machine and the services it drives: the host's load average,
// a process's CPU time, a service's /metrics and a Redis's INFO. All are read from this machine
// (loopback), so a fleet under test must run here.
#include <sys/types.h>

#include <optional>
#include <string>

namespace loadtest {

class HostProbes {
 public:
  // "1.23 2.34 3.45": the one, five and fifteen-minute load averages.
  static std::string LoadAverage();
  // User and system CPU seconds of a process so far; nullopt when it cannot be read.
  static std::optional<double> CpuSeconds(pid_t pid);
  // The body of GET `path` (HTTP/1.1, connection closed by the service); empty on failure.
  static std::string HttpGet(const std::string& host, const std::string& port, const std::string& path);
  // The reply to INFO, as Redis's "field:value" lines; empty on failure.
  static std::string RedisInfo(const std::string& host, const std::string& port);
  // The value of `name` in Prometheus text ("name value") or INFO text ("name:value"); 0 if absent.
  static double Field(const std::string& text, const std::string& name, char separator);
};

}  // namespace loadtest

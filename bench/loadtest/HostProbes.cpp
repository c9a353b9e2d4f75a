/*
 * Gathers figures from /proc and from services over short-lived TCP connections, and picks single
 * numbers out of the text. HTTP and Redis requests share one exchange routine and differ in how
 * they know the reply is complete: the first waits for the connection to close, the second for the
 * announced length.
 */
#include "loadtest/HostProbes.hpp"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace loadtest {

namespace {

// Opens a TCP connection, writes `request` and reads until the peer closes or `enough` holds.
template <class Enough>
std::string Exchange(const std::string& host, const std::string& port, const std::string& request, Enough enough) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // No address family is set, so the name may resolve to IPv4 or IPv6; just the first result is
  // tried.
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return {};
  const int fd = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  std::string reply;
  if (fd >= 0 && connect(fd, found->ai_addr, found->ai_addrlen) == 0 &&
      write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
    char buffer[4096];
    // The completeness test comes before each read, otherwise a finished reply on a connection
    // that stays open would block here.
    for (ssize_t n; !enough(reply) && (n = read(fd, buffer, sizeof buffer)) > 0;) {
      reply.append(buffer, static_cast<std::size_t>(n));
    }
  }
  if (fd >= 0) close(fd);
  freeaddrinfo(found);
  return reply;
}

// A RESP bulk string "$LEN\r\n...\r\n" is complete once its announced length has arrived.
bool BulkComplete(const std::string& reply) {
  const std::size_t end = reply.find("\r\n");
  // An error reply starts with '-' and has no length, so it ends the wait at once.
  if (reply.empty() || reply[0] != '$' || end == std::string::npos) return !reply.empty() && reply[0] == '-';
  const long length = std::stol(reply.substr(1, end - 1));
  // For "$5\r\nhello\r\n" end is 2, and 2 + 2 + 5 + 2 = 11 bytes are needed. A negative length is
  // a null reply with no data after it.
  return length < 0 || reply.size() >= end + 2 + static_cast<std::size_t>(length) + 2;
}

}  // namespace

std::string HostProbes::LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

std::optional<double> HostProbes::CpuSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(file, text)) return std::nullopt;
  // The command name may hold spaces; the fields after it are counted from its closing bracket.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  // Skipping the bracket and the space after it makes the first field read number 3. Fields 14 and
  // 15 are user and system time in clock ticks: 250 and 150 at 100 ticks a second give 4.0 s.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double user = 0.0, system = 0.0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) user = std::stod(field);
    if (index == 15) {
      system = std::stod(field);
      return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
  }
  return std::nullopt;
}

std::string HostProbes::HttpGet(const std::string& host, const std::string& port, const std::string& path) {
  const std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
  return Exchange(host, port, request, [](const std::string&) { return false; });
}

std::string HostProbes::RedisInfo(const std::string& host, const std::string& port) {
  // A one-element command array. Redis keeps the connection open afterwards, hence the length
  // check.
  return Exchange(host, port, "*1\r\n$4\r\nINFO\r\n", BulkComplete);
}

double HostProbes::Field(const std::string& text, const std::string& name, char separator) {
  std::istringstream lines(text);
  // Including the separator keeps a name from matching a longer one that begins with it. The first
  // matching line wins, and stod ignores a trailing carriage return.
  const std::string prefix = name + separator;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size()));
  }
  return 0.0;
}

}  // namespace loadtest

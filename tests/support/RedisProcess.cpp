/*
 * Finds redis-server on the PATH, spawns it on a free loopback port and polls it with PING until
 * it answers. Start picks the folder and port once, and Launch uses them again on every Restart.
 * The pid is the state the other calls turn on: -1 means there is no child to signal or reap.
 */
#include "support/RedisProcess.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace support {
namespace {

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A port the kernel just handed out on loopback; free again once the probe socket closes.
std::uint16_t FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof(address);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  // The kernel chose the port during bind, so it has to be read back from the socket.
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

}  // namespace

RedisProcess::~RedisProcess() { Stop(); }

// An unset PATH is read as empty and finds nothing; otherwise the first folder with an executable
// match wins.
std::optional<std::string> RedisProcess::Executable() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = folder + "/redis-server";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

bool RedisProcess::Installed() { return Executable().has_value(); }

std::optional<std::string> RedisProcess::Start() {
  // mkdtemp writes the unique name over the six X's in place, so it needs a mutable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "breakshot-redis-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return "no temporary folder";
  folder = pattern;
  port = FreePort();
  return Launch();
}

std::optional<std::string> RedisProcess::Restart() {
  Kill();
  return Launch();
}

// A stopped process keeps its sockets, so clients see silence and not a closed connection.
void RedisProcess::Pause() { kill(pid, SIGSTOP); }

void RedisProcess::Resume() { kill(pid, SIGCONT); }

std::optional<std::string> RedisProcess::Launch() {
  const auto executable = Executable();
  if (!executable) return "redis-server is not installed";
  // argv points into these strings, so they must stay alive and unchanged until the spawn.
  std::vector<std::string> arguments = {*executable, "--port",    std::to_string(port), "--bind", "127.0.0.1",
                                        "--save",    "",          "--appendonly",       "no",     "--dir",
                                        folder,      "--logfile", folder + "/redis.log"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid, executable->c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    pid = -1;
    return "redis-server did not start";
  }
  // 500 tries with 10 ms between them wait about five seconds. On a timeout pid stays set, so Stop
  // still ends the child.
  for (int attempt = 0; attempt < 500; ++attempt) {
    if (Answers()) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "redis-server did not answer on port " + std::to_string(port);
}

bool RedisProcess::Answers() const {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port);
  bool answered = false;
  if (connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
    const std::string ping = "PING\r\n";
    // "+PONG\r\n" is 7 bytes, so the zeroed eighth byte ends the string.
    char reply[8] = {};
    answered = send(probe, ping.data(), ping.size(), 0) == static_cast<ssize_t>(ping.size()) &&
               recv(probe, reply, sizeof(reply), 0) > 0 && std::string(reply).starts_with("+PONG");
  }
  close(probe);
  return answered;
}

void RedisProcess::Kill() {
  // kill with -1 or 0 would signal whole groups of processes, not one child.
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  // Reaping waits until the child is really gone, so Restart can bind the same port.
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// The server logs into the folder, so it is killed before the folder is removed. A second call
// finds nothing to do.
void RedisProcess::Stop() {
  Kill();
  if (!folder.empty()) std::filesystem::remove_all(folder);
  folder.clear();
}

}  // namespace support

// breakshot-loadtest --server ws://127.0.0.1:PORT --rooms N --seconds S [--threads T]
// Opens N bot pairs against a running service, lets each pair play a match's traffic for S
// seconds once every room is full, and prints what it measured; the last line is p99_ms=<value>.
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loadtest/LoadBot.hpp"
#include "platform/net/NetworkSettings.hpp"
#include "platform/net/transport/NetLoop.hpp"
#include "platform/net/transport/WsUrl.hpp"

namespace {
using namespace loadtest;

constexpr std::size_t kSlices = 16;
constexpr int kSliceMicros = 1042;

struct Options {
  std::string server;
  int rooms = 100;
  double seconds = 10.0;
  int threads = 4;
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--server") {
      options.server = value;
    } else if (flag == "--rooms") {
      options.rooms = std::stoi(value);
    } else if (flag == "--seconds") {
      options.seconds = std::stod(value);
    } else if (flag == "--threads") {
      options.threads = std::stoi(value);
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && !options.server.empty() && options.rooms > 0 && options.seconds > 0 && options.threads > 0;
}

// One thread's bots, their 60 Hz frames and what they measured.
struct BotThread {
  platform::NetLoop loop;
  std::unique_ptr<platform::NetTimer> frames;
  std::vector<std::unique_ptr<LoadBot>> bots;
  LatencyHistogram latencies;
  std::size_t opened = 0;
  std::size_t tick = 0;
  std::atomic<int> paired{0};
  std::atomic<int> failed{0};
  std::thread thread;
};

std::string FetchMetrics(const platform::WsUrl& url) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &found) != 0) return {};
  const int fd = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  std::string reply;
  if (fd >= 0 && connect(fd, found->ai_addr, found->ai_addrlen) == 0) {
    const std::string request = "GET /metrics HTTP/1.1\r\nHost: " + url.host + "\r\n\r\n";
    if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
      char buffer[4096];
      for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
    }
  }
  if (fd >= 0) close(fd);
  freeaddrinfo(found);
  return reply;
}

double Metric(const std::string& text, const std::string& name) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(name + " ", 0) == 0) return std::stod(line.substr(name.size() + 1));
  }
  return 0.0;
}

void RaiseFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: breakshot-loadtest --server ws://HOST:PORT --rooms N --seconds S [--threads T]\n");
    return 2;
  }
  const std::optional<platform::WsUrl> url = platform::WsUrl::Parse(options.server);
  if (!url) {
    std::fprintf(stderr, "breakshot-loadtest: not a ws:// address: %s\n", options.server.c_str());
    return 2;
  }
  RaiseFileLimit();
  const auto start = std::chrono::steady_clock::now();
  std::atomic<bool> measuring{false};
  std::vector<std::unique_ptr<BotThread>> threads;
  for (int t = 0; t < options.threads; ++t) threads.push_back(std::make_unique<BotThread>());
  for (int room = 0; room < options.rooms; ++room) {
    BotThread& owner = *threads[static_cast<std::size_t>(room % options.threads)];
    const std::string lobby = "load-" + std::to_string(room);
    const double phase = 10.0 * room / options.rooms;
    for (int seat = 0; seat < 2; ++seat) {
      owner.bots.push_back(std::make_unique<LoadBot>(owner.loop, options.server, lobby, phase, owner.latencies));
    }
  }
  for (auto& worker : threads) {
    BotThread* self = worker.get();
    self->frames = std::make_unique<platform::NetTimer>(self->loop);
    // Each bot plays at 60 Hz, but the bots of a thread take their frames in 16 slices a
    // millisecond apart, so no bot waits long behind the others' frames to read what arrived.
    self->frames->Every(std::chrono::microseconds(kSliceMicros), [self, start, &measuring] {
      const std::size_t slice = self->tick++ % kSlices;
      if (slice == 0) {
        // Connections open in batches so the service's accept queue never overflows.
        for (int i = 0; i < 40 && self->opened < self->bots.size(); ++i) self->bots[self->opened++]->Open();
      }
      const bool measure = measuring.load(std::memory_order_relaxed);
      const double now = Seconds(start);
      for (std::size_t i = slice; i < self->bots.size(); i += kSlices) self->bots[i]->Frame(now, measure);
      if (slice != kSlices - 1) return;
      int paired = 0;
      int failed = 0;
      for (auto& bot : self->bots) {
        paired += bot->Paired() ? 1 : 0;
        failed += bot->Failed() ? 1 : 0;
      }
      self->paired = paired;
      self->failed = failed;
    });
    self->thread = std::thread([self] { self->loop.Run(); });
  }
  auto countPaired = [&] {
    int sum = 0;
    for (auto& worker : threads) sum += worker->paired;
    return sum;
  };
  const int clients = options.rooms * 2;
  while (countPaired() < clients && Seconds(start) < 120.0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const double rampSeconds = Seconds(start);
  const std::string before = FetchMetrics(*url);
  measuring = true;
  const auto measureStart = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
  measuring = false;
  const double measured = Seconds(measureStart);
  const std::string after = FetchMetrics(*url);
  const int held = countPaired() / 2;
  for (auto& worker : threads) worker->loop.Stop();
  LatencyHistogram all;
  std::uint64_t received = 0;
  int failed = 0;
  for (auto& worker : threads) {
    worker->thread.join();
    all.Merge(worker->latencies);
    for (auto& bot : worker->bots) received += bot->Received();
    failed += worker->failed;
  }
  const double serverMessages = Metric(after, "breakshot_messages_total") - Metric(before, "breakshot_messages_total");
  const double rooms = Metric(after, "breakshot_rooms");
  const double resident = Metric(after, "breakshot_resident_bytes");
  std::printf("rooms_requested=%d\nrooms_held=%d\nclients=%d\nclients_failed=%d\nramp_seconds=%.1f\n", options.rooms,
              held, clients, failed, rampSeconds);
  std::printf("send_rate_hz=%.0f\n", platform::NetworkSettings{}.sendRate);
  std::printf("server_messages_in_per_second=%.0f\n", serverMessages / measured);
  std::printf("relayed_samples=%llu\nreceived_total=%llu\n", static_cast<unsigned long long>(all.Count()),
              static_cast<unsigned long long>(received));
  std::printf("server_resident_bytes=%.0f\nserver_bytes_per_room=%.0f\n", resident, rooms > 0 ? resident / rooms : 0.0);
  std::printf("p50_ms=%.3f\np99_ms=%.3f\n", all.Quantile(0.50), all.Quantile(0.99));
  return 0;
}

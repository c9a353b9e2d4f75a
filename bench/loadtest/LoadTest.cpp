// breakshot-loadtest --server ws://HOST:PORT[,ws://HOST:PORT...] --rooms N --seconds S
//                    [--model recorded|every-frame] [--threads T] [--traffic FILE]
//                    [--pids PID,PID...] [--redis redis://HOST:PORT]
// Opens N bot pairs spread over the given services (both players of a room on the same one),
// lets each pair play a match's traffic for S seconds once every room is full, checks that every
// room got everything it was sent, and prints what it measured, each figure with the host's load
// average beside it. With --pids (the services' processes, in --server order) it also prints each
// service's CPU; with --redis, Redis's CPU and operations. The last line is p99_ms=<value> ...
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loadtest/BotThread.hpp"
#include "loadtest/HostProbes.hpp"
#include "loadtest/TrafficModel.hpp"
#include "platform/net/NetworkSettings.hpp"
#include "platform/net/transport/WsUrl.hpp"

namespace {
using namespace loadtest;
using Clock = std::chrono::steady_clock;

struct Options {
  std::vector<std::string> servers;
  std::vector<pid_t> pids;
  std::string redis;
  std::string model = "recorded";
  std::string traffic = BS_TRAFFIC_FILE;
  int rooms = 100;
  double seconds = 10.0;
  int threads = 4;
};

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::istringstream list(text);
  for (std::string item; std::getline(list, item, ',');) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

bool Apply(const std::string& flag, const std::string& value, Options& options) {
  if (flag == "--server") {
    options.servers = SplitList(value);
  } else if (flag == "--pids") {
    for (const std::string& pid : SplitList(value)) options.pids.push_back(static_cast<pid_t>(std::stol(pid)));
  } else if (flag == "--redis") {
    options.redis = value;
  } else if (flag == "--model") {
    options.model = value;
  } else if (flag == "--traffic") {
    options.traffic = value;
  } else if (flag == "--rooms") {
    options.rooms = std::stoi(value);
  } else if (flag == "--seconds") {
    options.seconds = std::stod(value);
  } else if (flag == "--threads") {
    options.threads = std::stoi(value);
  } else {
    return false;
  }
  return true;
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!Apply(argv[i], argv[i + 1], options)) return false;
  }
  const bool models = options.model == "recorded" || options.model == "every-frame";
  const bool pids = options.pids.empty() || options.pids.size() == options.servers.size();
  return argc % 2 == 1 && !options.servers.empty() && models && pids && options.rooms > 0 && options.seconds > 0 &&
         options.threads > 0;
}

void RaiseFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

double Since(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Redis's "host:port" from redis://HOST:PORT.
std::optional<std::pair<std::string, std::string>> RedisEndpoint(const std::string& url) {
  const std::string scheme = "redis://";
  if (url.rfind(scheme, 0) != 0) return std::nullopt;
  const std::string rest = url.substr(scheme.size());
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  return std::make_pair(rest.substr(0, colon), rest.substr(colon + 1));
}

// Everything read from outside the driver at one moment: the services, their processes, Redis.
struct Reading {
  Clock::time_point at = Clock::now();
  std::vector<std::string> metrics;
  std::vector<double> cpu;
  std::string redisInfo;
  double redisCpu = 0.0;
};

class Fleet {
 public:
  Fleet(const Options& options, std::vector<platform::WsUrl> urls) : options(options), urls(std::move(urls)) {
    if (!options.redis.empty()) redis = RedisEndpoint(options.redis);
  }

  Reading Read() const {
    Reading reading;
    for (const platform::WsUrl& url : urls)
      reading.metrics.push_back(HostProbes::HttpGet(url.host, url.port, "/metrics"));
    for (pid_t pid : options.pids) reading.cpu.push_back(HostProbes::CpuSeconds(pid).value_or(0.0));
    if (redis) {
      reading.redisInfo = HostProbes::RedisInfo(redis->first, redis->second);
      const auto pid = static_cast<pid_t>(HostProbes::Field(reading.redisInfo, "process_id", ':'));
      reading.redisCpu = pid > 0 ? HostProbes::CpuSeconds(pid).value_or(0.0) : 0.0;
    }
    return reading;
  }
  bool HasRedis() const { return redis.has_value(); }

 private:
  const Options& options;
  std::vector<platform::WsUrl> urls;
  std::optional<std::pair<std::string, std::string>> redis;
};

// Every figure goes out with the host's one-minute load average beside it.
class Report {
 public:
  void Figure(const char* name, double value, int decimals = 0) {
    std::printf("%s=%.*f load=%s\n", name, decimals, value, load.c_str());
  }
  void Text(const char* name, const std::string& value) {
    std::printf("%s=%s load=%s\n", name, value.c_str(), load.c_str());
  }
  void SetLoad(const std::string& averages) { load = averages.substr(0, averages.find(' ')); }

 private:
  std::string load;
};

int Sum(const std::vector<std::unique_ptr<BotThread>>& threads, std::atomic<int> ThreadTally::*field) {
  int sum = 0;
  for (const auto& worker : threads) sum += (worker->Tally().*field).load();
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: breakshot-loadtest --server ws://HOST:PORT[,...] --rooms N --seconds S "
                 "[--model recorded|every-frame] [--threads T] [--traffic FILE] [--pids PID,...] "
                 "[--redis redis://HOST:PORT]\n");
    return 2;
  }
  std::vector<platform::WsUrl> urls;
  for (const std::string& server : options.servers) {
    const std::optional<platform::WsUrl> url = platform::WsUrl::Parse(server);
    if (!url) {
      std::fprintf(stderr, "breakshot-loadtest: not a ws:// address: %s\n", server.c_str());
      return 2;
    }
    urls.push_back(*url);
  }
  std::optional<TrafficModel> model;
  if (options.model == "recorded") {
    std::string error;
    model = TrafficModel::Load(options.traffic, error);
    if (!model) {
      std::fprintf(stderr, "breakshot-loadtest: %s\n", error.c_str());
      return 2;
    }
  }
  RaiseFileLimit();
  const Fleet fleet(options, urls);
  const auto start = Clock::now();
  std::atomic<BotPhase> phase{BotPhase::Playing};
  std::vector<std::unique_ptr<BotThread>> threads;
  for (int t = 0; t < options.threads; ++t) threads.push_back(std::make_unique<BotThread>(start, phase));
  const double cycleSeconds = model ? static_cast<double>(model->Frames()) / TrafficModel::kFramesPerSecond : 10.0;
  for (int room = 0; room < options.rooms; ++room) {
    BotPlan plan{.url = options.servers[static_cast<std::size_t>(room) % options.servers.size()],
                 .lobby = "load-" + std::to_string(room),
                 .creates = true,
                 .phaseSeconds = cycleSeconds * room / options.rooms,
                 .model = model ? &*model : nullptr};
    BotPlan joiner = plan;
    joiner.creates = false;
    threads[static_cast<std::size_t>(room % options.threads)]->AddRoom(plan, joiner);
  }
  for (auto& worker : threads) worker->Start();

  const int clients = options.rooms * 2;
  auto lastProgress = Clock::now();
  for (int settled = 0, last = -1; settled < clients && Since(lastProgress) < 15.0 && Since(start) < 240.0;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    settled = Sum(threads, &ThreadTally::paired) + Sum(threads, &ThreadTally::failed);
    if (settled != last) lastProgress = Clock::now();
    last = settled;
  }
  const double rampSeconds = Since(start);
  const std::string loadBefore = HostProbes::LoadAverage();
  const Reading before = fleet.Read();
  phase = BotPhase::Measuring;
  std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
  phase = BotPhase::Quiet;
  const Reading after = fleet.Read();
  const double measured = std::chrono::duration<double>(after.at - before.at).count();
  const int held = Sum(threads, &ThreadTally::paired) / 2;
  // What was sent has a few seconds to arrive before the rooms are checked.
  const auto quietStart = Clock::now();
  while (Sum(threads, &ThreadTally::complete) < held && Since(quietStart) < 5.0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const int complete = Sum(threads, &ThreadTally::complete);
  for (auto& worker : threads) worker->Stop();

  LatencyHistogram all;
  double offered = 0.0;
  std::uint64_t failedJoins = 0;
  for (auto& worker : threads) {
    all.Merge(worker->Latencies());
    offered += static_cast<double>(worker->MeasuredBatches());
    failedJoins += worker->Tally().failedJoins;
  }
  Report report;
  report.SetLoad(HostProbes::LoadAverage());
  report.Text("load_average_before", loadBefore);
  report.Text("load_average_after", HostProbes::LoadAverage());
  report.Text("model", options.model);
  report.Figure("nodes", static_cast<double>(urls.size()));
  report.Figure("rooms_requested", options.rooms);
  report.Figure("rooms_held", held);
  report.Figure("rooms_complete", complete);
  report.Figure("rooms_overfilled", Sum(threads, &ThreadTally::overfilled));
  report.Figure("clients", clients);
  report.Figure("clients_failed", Sum(threads, &ThreadTally::failed));
  report.Figure("joins_failed", static_cast<double>(failedJoins));
  report.Figure("ramp_seconds", rampSeconds, 1);
  report.Figure("measured_seconds", measured, 1);
  const double nominal = model ? model->MessagesPerSecond() : 2.0 * platform::NetworkSettings{}.sendRate;
  report.Figure("nominal_batches_per_second", nominal * held);
  report.Figure("offered_batches_per_second", offered / measured);
  report.Figure("batches_per_room_per_second", held > 0 ? offered / measured / held : 0.0, 2);
  report.Figure("relayed_batches_per_second", static_cast<double>(all.Count()) / measured);
  double messagesIn = 0.0, cpuTotal = 0.0;
  for (std::size_t node = 0; node < urls.size(); ++node) {
    const double rooms = HostProbes::Field(after.metrics[node], "breakshot_rooms", ' ');
    messagesIn += HostProbes::Field(after.metrics[node], "breakshot_messages_total", ' ') -
                  HostProbes::Field(before.metrics[node], "breakshot_messages_total", ' ');
    const std::string prefix = "node" + std::to_string(node + 1) + "_";
    report.Figure((prefix + "rooms").c_str(), rooms);
    report.Figure((prefix + "resident_bytes").c_str(),
                  HostProbes::Field(after.metrics[node], "breakshot_resident_bytes", ' '));
    if (options.pids.empty()) continue;
    const double cpu = (after.cpu[node] - before.cpu[node]) / measured;
    cpuTotal += cpu;
    report.Figure((prefix + "cpu_share").c_str(), cpu, 3);
  }
  report.Figure("server_messages_in_per_second", messagesIn / measured);
  if (!options.pids.empty() && held > 0) report.Figure("cpu_us_per_room_second", 1e6 * cpuTotal / held, 1);
  if (fleet.HasRedis()) {
    report.Figure("redis_cpu_share", (after.redisCpu - before.redisCpu) / measured, 3);
    const double ops = HostProbes::Field(after.redisInfo, "total_commands_processed", ':') -
                       HostProbes::Field(before.redisInfo, "total_commands_processed", ':');
    report.Figure("redis_ops_per_second", ops / measured);
  }
  report.Figure("p50_ms", all.Quantile(0.50), 3);
  report.Figure("p99_ms", all.Quantile(0.99), 3);
  return 0;
}

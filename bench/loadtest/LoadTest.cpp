// breakshot-loadtest --server ws://HOST:PORT[,ws://HOST:PORT...] --rooms N --seconds S
//                    [--model recorded|every-frame] [--lobbies K] [--spread rooms|players]
//                    [--threads T] [--processes P] [--traffic FILE] [--pids PID,PID...]
//                    [--redis redis://HOST:PORT] [--peer bare] [--referee on|off]
//                    [--find-knee P99_MS [--step N] [--max-rooms N]]
// Opens N bot pairs spread over the given services from P driver processes of T threads each.
// The players meet by random join in K shared lobbies (3, as the game's tables; 0: a lobby for
// each pair). With --spread rooms a creator and the joiner that opens once it is seated connect
// to the same service, with --spread players the joiner connects to the next one, so its seat is
// usually on another node and the service moves it there. Once every room is full each pair
// plays a match's traffic for S seconds; then every room is checked for everything it was sent,
// and what was measured is printed, each figure with the host's load average beside it. With
// --pids (the services' processes, in --server order) it also prints each service's CPU; with
// --redis, Redis's CPU and operations. The last line is p99_ms=<value> load=<value>.
// With --peer bare the servers are bare relays (bench/relayfloor), not the room service: each pair
// meets by its own room key and every message is passed on as it is (LoadBot), so one driver
// measures the service and its peers alike.
// With --referee on the rooms are match rooms in the game's lobbies and the service referees
// them: the bots send the recorded match's keep-alives, each device's avatar and a shot intent
// 3 s after each ruling that gives it the turn, and the latency is from a shot's send to its echo
// at the shooter; the service's shots, rulings and their simulations' CPU are printed beside.
// With --find-knee the rooms step up from --rooms by --step (a fresh run each) until p99 passes
// P99_MS or a room is not held whole, twice in a row at one count; the last line is
// knee_rooms=<the last count that passed>.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loadtest/BotDriver.hpp"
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
  int processes = 1;
  bool crossNodes = false;
  int lobbies = 3;
  bool bare = false;
  bool refereed = false;
  double kneeP99Ms = 0.0;
  int step = 100;
  int maxRooms = 100000;
};

// Empty items are dropped, so "a,,b," gives a and b, and an empty text gives an empty list.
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
  } else if (flag == "--processes") {
    options.processes = std::stoi(value);
  } else if (flag == "--lobbies") {
    options.lobbies = std::stoi(value);
  } else if (flag == "--peer") {
    if (value != "bare") return false;
    options.bare = true;
  } else if (flag == "--referee") {
    if (value != "on" && value != "off") return false;
    options.refereed = value == "on";
  } else if (flag == "--find-knee") {
    options.kneeP99Ms = std::stod(value);
  } else if (flag == "--step") {
    options.step = std::stoi(value);
  } else if (flag == "--max-rooms") {
    options.maxRooms = std::stoi(value);
  } else if (flag == "--spread") {
    if (value != "rooms" && value != "players") return false;
    options.crossNodes = value == "players";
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
  // A bare relay pairs by room: every room has a key of its own.
  if (options.bare) options.lobbies = 0;
  // Refereed rooms play the recorded match's pace with the service's own calls.
  const bool refereeable = !options.refereed || (options.model == "recorded" && !options.bare);
  return argc % 2 == 1 && !options.servers.empty() && models && refereeable && pids && options.rooms > 0 &&
         options.seconds > 0 && options.threads > 0 && options.processes > 0 && options.lobbies >= 0 &&
         options.step > 0 && options.kneeP99Ms >= 0.0;
}

// Raises the soft limit on open files to the hard limit, which needs no privilege. Child processes
// inherit it, so this must run before the drivers are forked, as their bots' sockets count against
// it. If it fails, the old limit stays.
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
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  if (url.rfind(scheme, 0) != 0) return std::nullopt;
  const std::string rest = url.substr(scheme.size());
  // The last colon splits host from port, so earlier colons stay in the host.
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  return std::make_pair(rest.substr(0, colon), rest.substr(colon + 1));
}

// Everything read from outside the driver at one moment: the services, their processes, Redis.
struct Reading {
  // Set when the reading is constructed, before its probes run. The time between two readings
  // therefore includes the probes of the first and not those of the second.
  Clock::time_point at = Clock::now();
  // One entry for each service in the order of the server list; the CPU list below follows the
  // same order and is empty without --pids.
  std::vector<std::string> metrics;
  std::vector<double> cpu;
  std::string redisInfo;
  // CPU times are used as the difference between two readings, not as they stand.
  double redisCpu = 0.0;
  double driverCpu = 0.0;
};

class Fleet {
 public:
  Fleet(const Options& options, std::vector<platform::WsUrl> urls) : options(options), urls(std::move(urls)) {
    // Stays empty when no URL was given or it doesn't split into host and port; the Redis figures
    // are then left out of the report.
    if (!options.redis.empty()) redis = RedisEndpoint(options.redis);
  }

  Reading Read(const std::vector<pid_t>& drivers) const {
    Reading reading;
    for (pid_t pid : drivers) reading.driverCpu += HostProbes::CpuSeconds(pid).value_or(0.0);
    // A bare relay has no metrics.
    for (const platform::WsUrl& url : urls)
      reading.metrics.push_back(options.bare ? std::string() : HostProbes::HttpGet(url.host, url.port, "/metrics"));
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
  // Keeps the text up to the first space: "0.52 0.48 0.40" becomes 0.52. It has to be called
  // before the first figure is printed, or the load beside it is empty.
  void SetLoad(const std::string& averages) { load = averages.substr(0, averages.find(' ')); }

 private:
  std::string load;
};

// A driver process: runs its rooms, says when they are seated ('r' and the moment the last one
// was, on the clock every process shares), measures from 'm' until 'q',
// then sends back what its rooms came to.
[[noreturn]] void RunDriver(const DriverPlan& plan, int commands, int results) {
  // This runs in the forked child. Nothing is written until Ramp has returned, which is what makes
  // main's read of the ready byte wait for this driver.
  BotDriver driver(plan);
  // The bare tick count crosses the pipe, and main builds a time point from it again. That works
  // because both processes run the same program on the same host.
  const std::int64_t settled = driver.Ramp().time_since_epoch().count();
  char command = 0;
  const char ready = 'r';
  // The steps are chained, so measuring starts only when both writes went through and the command
  // really was 'm'. A closed pipe makes read return 0 and ends the chain too.
  bool sound = write(results, &ready, 1) == 1 && write(results, &settled, sizeof settled) == sizeof settled &&
               read(commands, &command, 1) == 1 && command == 'm';
  if (sound) driver.Measure();
  sound = sound && read(commands, &command, 1) == 1 && command == 'q';
  // Finish stands on the left of the && so that the outcome is sent even after a failed step,
  // since main is waiting to read it.
  sound = driver.Finish().Write(results) && sound;
  // Leaves without the exit handlers and stdio buffers copied from main by fork, which would
  // otherwise run or be flushed a second time.
  _exit(sound ? 0 : 1);
}

// The ends of the two pipes that main keeps: it writes to commands and reads from results.
struct DriverProcess {
  pid_t pid = -1;
  int commands = -1;
  int results = -1;
};

// The pipes are made before the fork so that both processes hold them; each side then closes the
// two ends it doesn't use.
std::optional<DriverProcess> StartDriver(const DriverPlan& plan) {
  int toDriver[2];
  int fromDriver[2];
  if (pipe(toDriver) != 0 || pipe(fromDriver) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    close(toDriver[1]);
    close(fromDriver[0]);
    // Never returns, so the child can't fall through into main's half below.
    RunDriver(plan, toDriver[0], fromDriver[1]);
  }
  close(toDriver[0]);
  // While main held this write end itself, its reads from a driver that has died would block
  // instead of reporting the end of the pipe.
  close(fromDriver[1]);
  return DriverProcess{.pid = pid, .commands = toDriver[1], .results = fromDriver[0]};
}

void Command(const std::vector<DriverProcess>& drivers, char command) {
  for (const DriverProcess& driver : drivers) {
    if (write(driver.commands, &command, 1) != 1) std::fprintf(stderr, "breakshot-loadtest: a driver is gone\n");
  }
}

// The referees' work while measuring, summed over the nodes, from their metrics.
void ReportReferee(Report& report, const Reading& before, const Reading& after, double measured, std::size_t nodes) {
  const auto delta = [&](const char* name) {
    double sum = 0.0;
    for (std::size_t node = 0; node < nodes; ++node)
      sum += HostProbes::Field(after.metrics[node], name, ' ') - HostProbes::Field(before.metrics[node], name, ' ');
    return sum;
  };
  const double shots = delta("breakshot_referee_shots_total");
  const double cpu = delta("breakshot_referee_shot_cpu_seconds_total");
  report.Figure("referee_shots_per_second", shots / measured, 1);
  report.Figure("referee_rulings_per_second", delta("breakshot_referee_rulings_total") / measured, 1);
  report.Figure("referee_refused_calls", delta("breakshot_referee_refused_calls_total"));
  report.Figure("referee_cpu_share", cpu / measured, 3);
  if (shots > 0) report.Figure("referee_us_per_shot", 1e6 * cpu / shots, 0);
}

// What one run at a room count came to, for the knee.
struct Step {
  double p99Ms = 0.0;
  bool whole = false;
  double cpuUsPerBatch = 0.0;
};

// One run at `rooms` rooms: ramp, measure, report. `run` numbers the runs of one knee search.
std::optional<Step> Run(const Options& options, const Fleet& fleet, const std::vector<platform::WsUrl>& urls,
                        const TrafficModel* model, int rooms, int run) {
  const Reading atStart = fleet.Read({});
  const auto start = atStart.at;
  std::vector<DriverProcess> drivers;
  for (int index = 0; index < options.processes; ++index) {
    const DriverPlan plan{.servers = options.servers,
                          .rooms = rooms,
                          .processes = options.processes,
                          .index = index,
                          .threads = options.threads,
                          .crossNodes = options.crossNodes,
                          .lobbies = options.lobbies,
                          // Each run of the knee's apart from the one before it.
                          .lobbyPrefix = "load-" + std::to_string(getpid()) + "-" + std::to_string(run) + "-",
                          .model = model,
                          .bare = options.bare,
                          .refereed = options.refereed};
    const std::optional<DriverProcess> driver = StartDriver(plan);
    if (!driver) {
      std::perror("breakshot-loadtest: driver process");
      return std::nullopt;
    }
    drivers.push_back(*driver);
  }
  Clock::time_point lastSeated = start;
  for (const DriverProcess& driver : drivers) {
    char ready = 0;
    std::int64_t settled = 0;
    if (read(driver.results, &ready, 1) != 1 || read(driver.results, &settled, sizeof settled) != sizeof settled) {
      std::fprintf(stderr, "breakshot-loadtest: a driver is gone\n");
    }
    lastSeated = std::max(lastSeated, Clock::time_point(Clock::duration(settled)));
  }
  const double rampSeconds = Since(start);
  const double matchingSeconds = std::chrono::duration<double>(lastSeated - start).count();
  const std::string loadBefore = HostProbes::LoadAverage();
  std::vector<pid_t> driverPids;
  for (const DriverProcess& driver : drivers) driverPids.push_back(driver.pid);
  const Reading before = fleet.Read(driverPids);
  Command(drivers, 'm');
  std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
  Command(drivers, 'q');
  const Reading after = fleet.Read(driverPids);
  const double measured = std::chrono::duration<double>(after.at - before.at).count();
  DriverOutcome outcome;
  for (const DriverProcess& driver : drivers) {
    if (const std::optional<DriverOutcome> part = DriverOutcome::Read(driver.results)) outcome.Add(*part);
    waitpid(driver.pid, nullptr, 0);
  }
  const int clients = rooms * 2;
  const RoomTotals totals = outcome.seats.Count();
  const int held = totals.held;
  const LatencyHistogram& all = outcome.latencies;
  const double offered = static_cast<double>(outcome.offeredBatches);
  Report report;
  report.SetLoad(HostProbes::LoadAverage());
  report.Text("load_average_before", loadBefore);
  report.Text("load_average_after", HostProbes::LoadAverage());
  report.Text("model", options.model);
  report.Figure("nodes", static_cast<double>(urls.size()));
  report.Figure("rooms_requested", rooms);
  report.Figure("rooms_held", held);
  report.Figure("rooms_complete", totals.complete);
  report.Figure("rooms_overfilled", totals.overfilled);
  report.Figure("clients_moved", outcome.moved);
  report.Figure("clients", clients);
  report.Figure("clients_failed", outcome.failed);
  report.Figure("joins_failed", static_cast<double>(outcome.failedJoins));
  report.Figure("ramp_seconds", rampSeconds, 1);
  // Matchmaking happens while the rooms fill: what Redis did then, and the players it seated a second.
  report.Figure("matching_seconds", matchingSeconds, 1);
  report.Figure("ramp_players_matched_per_second", matchingSeconds > 0 ? outcome.paired / matchingSeconds : 0.0);
  if (fleet.HasRedis() && matchingSeconds > 0) {
    report.Figure("ramp_redis_cpu_share", (before.redisCpu - atStart.redisCpu) / matchingSeconds, 3);
    report.Figure("ramp_redis_ops_per_second", (HostProbes::Field(before.redisInfo, "total_commands_processed", ':') -
                                                HostProbes::Field(atStart.redisInfo, "total_commands_processed", ':')) /
                                                   matchingSeconds);
  }
  report.Figure("measured_seconds", measured, 1);
  const double nominal = model ? model->MessagesPerSecond() : 2.0 * platform::NetworkSettings{}.sendRate;
  report.Figure("nominal_batches_per_second", nominal * held);
  report.Figure("offered_batches_per_second", offered / measured);
  report.Figure("batches_per_room_per_second", held > 0 ? offered / measured / held : 0.0, 2);
  if (model) report.Figure("nominal_bytes_per_second", model->BytesPerSecond() * held);
  report.Figure("offered_bytes_per_second", static_cast<double>(outcome.offeredBytes) / measured);
  report.Figure("driver_cpu_share", (after.driverCpu - before.driverCpu) / measured, 2);
  report.Figure("relayed_batches_per_second", static_cast<double>(all.Count()) / measured);
  double messagesIn = 0.0, cpuTotal = 0.0;
  for (std::size_t node = 0; node < urls.size(); ++node) {
    const double nodeRooms = HostProbes::Field(after.metrics[node], "breakshot_rooms", ' ');
    messagesIn += HostProbes::Field(after.metrics[node], "breakshot_messages_total", ' ') -
                  HostProbes::Field(before.metrics[node], "breakshot_messages_total", ' ');
    const std::string prefix = "node" + std::to_string(node + 1) + "_";
    report.Figure((prefix + "rooms").c_str(), nodeRooms);
    report.Figure((prefix + "resident_bytes").c_str(),
                  HostProbes::Field(after.metrics[node], "breakshot_resident_bytes", ' '));
    if (options.pids.empty()) continue;
    const double cpu = (after.cpu[node] - before.cpu[node]) / measured;
    cpuTotal += cpu;
    report.Figure((prefix + "cpu_share").c_str(), cpu, 3);
  }
  report.Figure("server_messages_in_per_second", messagesIn / measured);
  if (options.refereed) ReportReferee(report, before, after, measured, urls.size());
  if (!options.pids.empty() && held > 0) report.Figure("cpu_us_per_room_second", 1e6 * cpuTotal / held, 1);
  if (fleet.HasRedis()) {
    report.Figure("redis_cpu_share", (after.redisCpu - before.redisCpu) / measured, 3);
    const double ops = HostProbes::Field(after.redisInfo, "total_commands_processed", ':') -
                       HostProbes::Field(before.redisInfo, "total_commands_processed", ':');
    report.Figure("redis_ops_per_second", ops / measured);
  }
  report.Figure("p50_ms", all.Quantile(0.50), 3);
  report.Figure("p90_ms", all.Quantile(0.90), 3);
  report.Figure("p999_ms", all.Quantile(0.999), 3);
  if (!options.pids.empty() && all.Count() > 0) {
    report.Figure("cpu_us_per_batch_in", 1e6 * cpuTotal * measured / offered, 2);
  }
  report.Figure("p99_ms", all.Quantile(0.99), 3);
  return Step{.p99Ms = all.Quantile(0.99),
              .whole = totals.complete == held && held == rooms && outcome.failed == 0,
              .cpuUsPerBatch = offered > 0 ? 1e6 * cpuTotal * measured / offered : 0.0};
}

bool Passes(const Step& step, double targetMs) { return step.whole && step.p99Ms <= targetMs; }

// One step of the knee: a count that fails is run once more, so one stall of a shared machine
// (a p99 is a few hundred batches of a few seconds) does not end the search.
std::optional<Step> KneeStep(const Options& options, const Fleet& fleet, const std::vector<platform::WsUrl>& urls,
                             const TrafficModel* model, int rooms, int& runs) {
  for (int attempt = 1;; ++attempt) {
    std::printf("== knee step: %d rooms, run %d\n", rooms, attempt);
    std::fflush(stdout);
    const std::optional<Step> step = Run(options, fleet, urls, model, rooms, ++runs);
    if (!step) return std::nullopt;
    std::printf("knee_step rooms=%d run=%d p99_ms=%.3f whole=%d cpu_us_per_batch_in=%.2f\n", rooms, attempt,
                step->p99Ms, step->whole ? 1 : 0, step->cpuUsPerBatch);
    if (Passes(*step, options.kneeP99Ms) || attempt == 2) return step;
    // The rooms of this run close before the next opens its own.
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
}

// Steps the rooms up until p99 passes the target or a room is not held whole; prints the last count
// that passed (0: not even the first).
int FindKnee(const Options& options, const Fleet& fleet, const std::vector<platform::WsUrl>& urls,
             const TrafficModel* model) {
  int passed = 0;
  int runs = 0;
  for (int rooms = options.rooms; rooms <= options.maxRooms; rooms += options.step) {
    const std::optional<Step> step = KneeStep(options, fleet, urls, model, rooms, runs);
    if (!step) return 1;
    if (!Passes(*step, options.kneeP99Ms)) break;
    passed = rooms;
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
  std::printf("knee_rooms=%d target_p99_ms=%.3f model=%s\n", passed, options.kneeP99Ms, options.model.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: breakshot-loadtest --server ws://HOST:PORT[,...] --rooms N --seconds S "
                 "[--model recorded|every-frame] [--lobbies K] [--spread rooms|players] [--threads T] "
                 "[--processes P] [--traffic FILE] [--pids PID,...] [--redis redis://HOST:PORT] [--peer bare] "
                 "[--referee on|off] [--find-knee P99_MS [--step N] [--max-rooms N]]\n");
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
  const TrafficModel* traffic = model ? &*model : nullptr;
  if (options.kneeP99Ms <= 0.0) return Run(options, fleet, urls, traffic, options.rooms, 1) ? 0 : 1;
  return FindKnee(options, fleet, urls, traffic);
}

// breakshot-relay-floor --pairs N --rate R --seconds S [--core C]
// The yardstick for the load test: a bare relay with no protocol and no rooms (one thread, epoll,
// what arrives on a socket written on to its partner socket) against N socket pairs that each send
// a small message R times a second over loopback. It prints how much of one core the relay needs,
// which is what this machine's kernel charges for the traffic before the service does any work.
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Main deals the sockets to this many threads in turn, so with a single pair six threads get none;
// RunBots then owes zero messages and never indexes its empty list.
constexpr int kBotThreads = 8;
// Both the size the bots send and the divisor that turns relayed bytes back into messages, so the
// two uses must stay equal.
constexpr std::size_t kMessageBytes = 60;

struct Options {
  int pairs = 1000;
  double rate = 20.0;
  double seconds = 8.0;
  // The relay's core; the bots run on all the others.
  int core = 0;
};

// Flags are read in twos, and an unknown one is refused at once.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--pairs") {
      options.pairs = std::stoi(value);
    } else if (flag == "--rate") {
      options.rate = std::stod(value);
    } else if (flag == "--seconds") {
      options.seconds = std::stod(value);
    } else if (flag == "--core") {
      options.core = std::stoi(value);
    } else {
      return false;
    }
  }
  // The program's name plus whole flag-value pairs makes argc odd. With "--pairs 10 --rate" argc
  // is 4: the loop reads the first pair, stops before the lone flag, and this test refuses the
  // line.
  return argc % 2 == 1 && options.pairs > 0 && options.rate > 0 && options.seconds > 0 && options.core >= 0 &&
         options.core < static_cast<int>(std::thread::hardware_concurrency());
}

// Pid 0 means the calling thread, so this must run inside the thread to be pinned.
void PinToCore(int core) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  sched_setaffinity(0, sizeof set, &set);
}

// Without this, Nagle's algorithm could hold small messages back and join them, and the relay
// would make fewer system calls than the traffic calls for.
void SetNoDelay(int fd) {
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Reads another thread's CPU clock while it runs. The thread must not be joined yet, as its handle
// is invalid afterwards.
double CpuSecondsOf(std::thread& thread) {
  clockid_t clock{};
  timespec used{};
  if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || clock_gettime(clock, &used) != 0) return 0.0;
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

void PinToAllBut(int relayCore) {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  for (int core = 0; core < cores && core < CPU_SETSIZE; ++core) {
    if (core != relayCore) CPU_SET(core, &set);
  }
  // On a one-core machine the set is empty, which the kernel would reject; the bots then keep the
  // affinity they had.
  if (CPU_COUNT(&set) > 0) sched_setaffinity(0, sizeof set, &set);
}

// Accepts 2N connections, pairs them in order and forwards whatever arrives to the partner.
class BareRelay {
 public:
  explicit BareRelay(int listener) : listener(listener), poller(epoll_create1(0)) { Watch(listener); }

  // Runs on the relay thread, which alone touches the partner table while it loops; other threads
  // see only the atomic byte count.
  void Run(const std::atomic<bool>& stop) {
    std::vector<epoll_event> events(512);
    std::vector<char> buffer(64 * 1024);
    while (!stop.load(std::memory_order_relaxed)) {
      // The 10 ms timeout lets the loop notice the stop flag when no traffic arrives.
      const int ready = epoll_wait(poller, events.data(), static_cast<int>(events.size()), 10);
      for (int i = 0; i < ready; ++i) {
        const int fd = events[static_cast<std::size_t>(i)].data.fd;
        // One accept per event is enough: epoll is level-triggered here and reports the listener
        // again while connections are queued.
        if (fd == listener) {
          Accept();
          continue;
        }
        const ssize_t got = recv(fd, buffer.data(), buffer.size(), 0);
        // A socket still waiting for its partner has -1 here, and what it sent is dropped.
        if (got > 0 && Partner(fd) >= 0) {
          const ssize_t put = send(Partner(fd), buffer.data(), static_cast<std::size_t>(got), MSG_NOSIGNAL);
          // Counts what the kernel took for the partner, not what was received.
          if (put > 0) relayedBytes += static_cast<std::uint64_t>(put);
        }
      }
    }
  }

  // One recv() may hold several messages (or part of one), so messages are counted by their bytes.
  std::uint64_t Relayed() const { return relayedBytes.load(std::memory_order_relaxed) / kMessageBytes; }

 private:
  void Watch(int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(poller, EPOLL_CTL_ADD, fd, &event);
  }
  void Accept() {
    const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK);
    if (fd < 0) return;
    SetNoDelay(fd);
    // The table is indexed by descriptor. If 12 arrives first, it grows to 13 entries and 12
    // waits; when 14 arrives, it grows to 15 and entries 12 and 14 name each other.
    if (static_cast<std::size_t>(fd) >= partners.size()) partners.resize(static_cast<std::size_t>(fd) + 1, -1);
    if (waiting < 0) {
      waiting = fd;
    } else {
      partners[static_cast<std::size_t>(fd)] = waiting;
      partners[static_cast<std::size_t>(waiting)] = fd;
      waiting = -1;
    }
    // Each accepted socket has its table entry by now, which Partner relies on because it indexes
    // without a bounds check.
    Watch(fd);
  }
  int Partner(int fd) const { return partners[static_cast<std::size_t>(fd)]; }

  int listener;
  int poller;
  // The accepted socket that has no partner yet, or -1.
  int waiting = -1;
  std::vector<int> partners;
  // Written by the relay thread and read by main during the run. Relaxed order is enough because
  // no other data depends on the count.
  std::atomic<std::uint64_t> relayedBytes{0};
};

// One thread's share of the sockets: sends at the rate, spread evenly, and drains what comes back.
void RunBots(const std::vector<int>& sockets, double rate, const std::atomic<bool>& stop) {
  const int poller = epoll_create1(0);
  for (int fd : sockets) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(poller, EPOLL_CTL_ADD, fd, &event);
  }
  const std::vector<char> message(kMessageBytes, 1);
  std::vector<char> buffer(64 * 1024);
  std::vector<epoll_event> events(256);
  const auto start = std::chrono::steady_clock::now();
  double sent = 0;
  std::size_t next = 0;
  while (!stop.load(std::memory_order_relaxed)) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The total owed follows from the time elapsed, so a late wake is made up at once and the rate
    // does not drift. By default a thread has 250 sockets at 20 messages a second, which is 5000 a
    // second or 5 per millisecond.
    for (; sent < elapsed * rate * static_cast<double>(sockets.size()); sent += 1.0) {
      send(sockets[next], message.data(), message.size(), MSG_NOSIGNAL);
      // Going round the sockets gives each one the same rate.
      next = (next + 1) % sockets.size();
    }
    // Waiting at most 1 ms paces the sending loop; arriving data wakes it sooner.
    const int ready = epoll_wait(poller, events.data(), static_cast<int>(events.size()), 1);
    // These sockets block, so only ready ones are read. Left unread, their buffers would fill and
    // the relay's sends would start to fail.
    for (int i = 0; i < ready; ++i) recv(events[static_cast<std::size_t>(i)].data.fd, buffer.data(), buffer.size(), 0);
  }
  close(poller);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: breakshot-relay-floor --pairs N --rate R --seconds S [--core C]\n");
    return 2;
  }
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  const int one = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // Port 0 lets the kernel choose a free port; getsockname below writes it into the address that
  // the bots connect to.
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 4096) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("breakshot-relay-floor: listen");
    return 1;
  }
  std::atomic<bool> stopRelay{false};
  BareRelay relay(listener);
  std::thread relayThread([&] {
    PinToCore(options.core);
    relay.Run(stopRelay);
  });
  std::vector<std::vector<int>> shares(kBotThreads);
  // Connections are made one after another and paired in the order accepted, so sockets 0 and 1
  // form a pair driven by two different threads.
  for (int i = 0; i < 2 * options.pairs; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    SetNoDelay(fd);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      std::perror("breakshot-relay-floor: connect");
      return 1;
    }
    shares[static_cast<std::size_t>(i % kBotThreads)].push_back(fd);
  }
  std::atomic<bool> stopBots{false};
  std::vector<std::thread> bots;
  // The threads keep references into the shares, which must not change or go away until the bots
  // are joined.
  for (const std::vector<int>& share : shares) {
    bots.emplace_back([&share, &options, &stopBots] {
      PinToAllBut(options.core);
      RunBots(share, options.rate, stopBots);
    });
  }
  // Accepting connections and starting threads costs CPU too; this second keeps most of it out of
  // the measured window.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double cpuBefore = CpuSecondsOf(relayThread);
  const std::uint64_t relayedBefore = relay.Relayed();
  const auto measureStart = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
  // A sleep may overrun, so the rates divide by the time that really passed.
  const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - measureStart).count();
  const double cpu = CpuSecondsOf(relayThread) - cpuBefore;
  const double relayed = static_cast<double>(relay.Relayed() - relayedBefore);
  // The bots stop first: one blocked in send needs the relay still reading before it can finish
  // and be joined.
  stopBots = true;
  for (std::thread& bot : bots) bot.join();
  stopRelay = true;
  relayThread.join();
  std::printf("pairs=%d\noffered_messages_per_second=%.0f\n", options.pairs, 2.0 * options.pairs * options.rate);
  std::printf("relayed_messages_per_second=%.0f\n", relayed / measured);
  // For example, 4 s of CPU over an 8 s window with 320000 messages relayed gives a share of 0.50
  // and 12.5 us per message.
  std::printf("relay_core_share=%.2f\nrelay_us_per_message=%.1f\n", cpu / measured,
              relayed > 0 ? 1e6 * cpu / relayed : 0.0);
  return 0;
}

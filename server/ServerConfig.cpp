/*
 * Fills a ServerConfig from environment variables and command-line options, both driven by one
 * table of settings. Each table row carries the flag, the variable, the help text and the function
 * that checks and stores the value, so parsing and the usage text share one source. Parse applies
 * the environment first and the arguments second, then checks the rules that span several
 * settings. Problems come back as text for the user, and an empty result means success.
 */
#include "server/ServerConfig.hpp"

#include <charconv>
#include <limits>

namespace server {

namespace {

// Takes the text only if all of it is a number: "20s" stops after two characters and is refused. A
// value too big for the type, such as 70000 for a 16-bit port, is an error from from_chars before
// the bounds are compared. The result goes to `out` last, so a refused text leaves the earlier
// setting in place.
template <class Number>
bool ReadNumber(const std::string& text, Number& out, Number low, Number high) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

// Matches exact lower-case names; "INFO" is refused and the level stays as it was.
bool ReadLevel(const std::string& text, platform::LogLevel& out) {
  if (text == "debug")
    out = platform::LogLevel::Debug;
  else if (text == "info")
    out = platform::LogLevel::Info;
  else if (text == "warning")
    out = platform::LogLevel::Warning;
  else if (text == "error")
    out = platform::LogLevel::Error;
  else
    return false;
  return true;
}

// `help` starts with the value's placeholder, padded so descriptions line up. The default in
// parentheses is plain text, not read from ServerConfig, so changing a default means changing
// both.
struct Setting {
  const char* flag;
  const char* environment;
  const char* help;
  std::function<bool(const std::string&, ServerConfig&)> apply;
};

// Built on the first call and kept until the program ends, which is why FindFlag can hand out
// pointers into it. Row order is the order in which the environment is applied and the usage is
// printed.
const std::vector<Setting>& Settings() {
  static const std::vector<Setting> table = {
      {"--address", "BREAKSHOT_ADDRESS", "ADDRESS  interface to listen on (0.0.0.0)",
       [](const std::string& v, ServerConfig& c) { return !v.empty() && (c.host.address = v, true); }},
      {"--port", "BREAKSHOT_PORT", "N        port for WebSocket and HTTP (27613; 0: any free)",
       [](const std::string& v, ServerConfig& c) {
         return ReadNumber<std::uint16_t>(v, c.host.port, 0, std::numeric_limits<std::uint16_t>::max());
       }},
      {"--cert", "BREAKSHOT_CERT", "FILE     TLS certificate chain (PEM); with --key the port speaks TLS",
       [](const std::string& v, ServerConfig& c) { return c.host.certificateFile = v, true; }},
      {"--key", "BREAKSHOT_KEY", "FILE     TLS private key (PEM)",
       [](const std::string& v, ServerConfig& c) { return c.host.privateKeyFile = v, true; }},
      {"--max-rooms", "BREAKSHOT_MAX_ROOMS", "N        rooms open at once (20000)",
       [](const std::string& v, ServerConfig& c) {
         // The type is spelled out because the bounds are int literals, which would clash with
         // std::size_t when the template deduces Number.
         return ReadNumber<std::size_t>(v, c.limits.maxRooms, 1, 10'000'000);
       }},
      {"--max-players", "BREAKSHOT_MAX_PLAYERS", "N        players per room at most (16)",
       [](const std::string& v, ServerConfig& c) { return ReadNumber(v, c.limits.maxPlayersPerRoom, 1, 1000); }},
      {"--rate", "BREAKSHOT_RATE", "N        messages per second per peer (300)",
       [](const std::string& v, ServerConfig& c) { return ReadNumber(v, c.limits.messagesPerSecond, 1.0, 1e6); }},
      {"--burst", "BREAKSHOT_BURST", "N        messages a peer may send at once (600)",
       [](const std::string& v, ServerConfig& c) { return ReadNumber(v, c.limits.messageBurst, 1.0, 1e6); }},
      {"--max-buffered", "BREAKSHOT_MAX_BUFFERED", "N        buffered calls kept per room (2048)",
       [](const std::string& v, ServerConfig& c) {
         return ReadNumber<std::size_t>(v, c.limits.maxBufferedCalls, 1, 1'000'000);
       }},
      {"--max-buffered-bytes", "BREAKSHOT_MAX_BUFFERED_BYTES",
       "N        bytes of buffered calls kept per room (262144)",
       [](const std::string& v, ServerConfig& c) {
         return ReadNumber<std::size_t>(v, c.limits.maxBufferedBytes, 1024, std::size_t{1} << 30);
       }},
      {"--peer-timeout", "BREAKSHOT_PEER_TIMEOUT", "SECONDS  silence before a peer is dropped (20)",
       [](const std::string& v, ServerConfig& c) { return ReadNumber(v, c.limits.peerTimeoutSeconds, 1.0, 86400.0); }},
      {"--drain-timeout", "BREAKSHOT_DRAIN_TIMEOUT", "SECONDS  longest wait for rooms after SIGTERM (3600)",
       [](const std::string& v, ServerConfig& c) { return ReadNumber(v, c.drainTimeoutSeconds, 0.0, 864000.0); }},
      {"--max-loop-lag-ms", "BREAKSHOT_MAX_LOOP_LAG_MS",
       "MS       loop lag (p99, last 10 s) past which new rooms are refused and /healthz fails (50)",
       [](const std::string& v, ServerConfig& c) { return ReadNumber(v, c.maxLoopLagMs, 1.0, 60000.0); }},
      {"--referee-threads", "BREAKSHOT_REFEREE_THREADS",
       "N        threads that play the match rooms' shots, at idle priority (1; 0: on the loop)",
       [](const std::string& v, ServerConfig& c) { return ReadNumber(v, c.refereeThreads, 0, 256); }},
      {"--redis", "BREAKSHOT_REDIS", "URL      redis://HOST:PORT: run as one node of a fleet sharing this directory",
       [](const std::string& v, ServerConfig& c) { return c.node.ReadRedisUrl(v); }},
      {"--node-id", "BREAKSHOT_NODE_ID", "ID       this node's name in the fleet (with --redis)",
       [](const std::string& v, ServerConfig& c) { return c.node.ReadNodeId(v); }},
      {"--public-address", "BREAKSHOT_PUBLIC_ADDRESS",
       "URL      ws://HOST:PORT or wss://HOST:PORT players reach this node at (with --redis)",
       [](const std::string& v, ServerConfig& c) { return c.node.ReadPublicAddress(v); }},
      {"--log-level", "BREAKSHOT_LOG_LEVEL", "LEVEL    debug, info, warning or error (info)",
       [](const std::string& v, ServerConfig& c) { return ReadLevel(v, c.logLevel); }},
  };
  return table;
}

const Setting* FindFlag(const std::string& flag) {
  for (const Setting& setting : Settings()) {
    if (flag == setting.flag) return &setting;
  }
  return nullptr;
}

}  // namespace

// Returns at the first problem, with the settings applied so far left in `config`, so a caller
// should not use it after an error.
std::optional<std::string> ServerConfig::Parse(const std::vector<std::string>& arguments,
                                               const Environment& environment, ServerConfig& config) {
  // Going first lets a flag override its variable: with BREAKSHOT_PORT=8000 and --port 9000 the
  // port ends up 9000. An unusable variable still fails the parse, even when a flag would have
  // replaced it.
  for (const Setting& setting : Settings()) {
    const std::optional<std::string> value = environment(setting.environment);
    if (value && !setting.apply(*value, config)) {
      return std::string("unusable ") + setting.environment + "=\"" + *value + "\"";
    }
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    // Help takes no value and does not end the loop, so a bad option after it is still reported as
    // an error.
    if (flag == "--help" || flag == "-h") {
      config.help = true;
      continue;
    }
    const Setting* setting = FindFlag(flag);
    if (!setting) return "unknown option " + flag;
    if (i + 1 >= arguments.size()) return flag + " needs a value";
    // Steps past the value so it is not read as a flag next time round. Whatever follows a flag
    // counts as its value, even text starting with dashes: "--address --help" sets the address to
    // "--help".
    const std::string& value = arguments[++i];
    if (!setting->apply(value, config))
      return std::string("unusable ").append(flag).append(" \"").append(value).append("\"");
  }
  // Compared only after both passes, since the certificate may come from the environment and the
  // key from a flag. Both or neither is accepted; exactly one is refused.
  if (config.host.certificateFile.empty() != config.host.privateKeyFile.empty()) {
    return "TLS needs both --cert and --key";
  }
  if (auto problem = config.node.Problem()) return problem;
  // The transport gets the same message cap as the service's limits, so the two cannot differ
  // after a successful parse.
  config.host.maxMessageBytes = config.limits.maxMessageBytes;
  return std::nullopt;
}

std::string ServerConfig::Usage() {
  std::string text = "usage: breakshot-server [options]\n";
  for (const Setting& setting : Settings()) {
    // A row prints as "  --port N        port for ...  [$BREAKSHOT_PORT]", so a new table row
    // shows up here by itself.
    text += std::string("  ") + setting.flag + " " + setting.help + "  [$" + setting.environment + "]\n";
  }
  text += "SIGTERM drains: no new rooms, running rooms finish, then the service exits.\n";
  return text;
}

}  // namespace server

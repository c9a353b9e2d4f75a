#pragma once
// The framework log: one per device, levelled, with the recent lines kept for tests and the overlay.
#include <deque>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  void Write(LogLevel level, std::string_view text);
  void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Lines below this level are neither printed nor kept.
  void SetMinimumLevel(LogLevel level) { minimum = level; }
  // Printing to stderr can be switched off for tests; the lines are still kept.
  void SetEcho(bool on) { echo = on; }
  const std::deque<LogLine>& Recent() const { return recent; }
  bool Contains(std::string_view fragment) const;
  void Clear() { recent.clear(); }

 private:
  static constexpr std::size_t kKeptLines = 512;
  LogLevel minimum = LogLevel::Info;
  bool echo = true;
  std::deque<LogLine> recent;
};

}  // namespace platform

/*
 * Drops lines below the minimum level, prints the others to stderr if echo is on, and keeps them
 * in a bounded queue that Contains searches.
 */
#include "platform/core/Log.hpp"

#include <cstdio>

namespace platform {

namespace {
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (level < minimum) return;
  // The explicit length is needed because a string_view need not end in a null.
  if (echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  recent.push_back({level, std::string(text)});
  // One line is added per call, so removing one from the front keeps the newest 512.
  if (recent.size() > kKeptLines) recent.pop_front();
}

bool Log::Contains(std::string_view fragment) const {
  for (const LogLine& line : recent) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform

#pragma once
// BS_ASSERT(condition, message): a broken precondition (a caller's mistake) stops the program
// with the condition, what the caller did wrong and where. It is on in Debug and sanitizer builds
// (BS_ASSERTS) and compiles to nothing otherwise. Bad outside input (network, files, user text)
// is never asserted: it is refused with a log line.
#include <string_view>

namespace platform {

[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);

}  // namespace platform

#if defined(BS_ASSERTS)
#define BS_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::platform::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define BS_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif

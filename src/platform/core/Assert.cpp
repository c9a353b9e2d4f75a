/*
 * Prints where and why an assertion failed to stderr, then aborts, so control never returns to the
 * caller.
 */
#include "platform/core/Assert.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
  // The string copy supplies the terminating null that %s needs and a string_view need not have.
  std::fprintf(stderr, "%s:%d: BS_ASSERT(%s) failed: %s\n", file, line, condition, std::string(message).c_str());
  std::abort();
}

}  // namespace platform

/*
 * Converts between rooms and descriptors around one shared reserve, so Needed and RoomsAllowed
 * undo each other, and reads or raises the process's soft RLIMIT_NOFILE.
 */
#include "server/FileLimit.hpp"

#include <sys/resource.h>

#include <algorithm>

namespace server {

namespace {
constexpr std::size_t kSpareDescriptors = 256;
}  // namespace

std::size_t FileLimit::Needed(const ServiceLimits& limits) {
  return limits.maxRooms * static_cast<std::size_t>(limits.matchRoomSize) + kSpareDescriptors;
}

std::size_t FileLimit::RoomsAllowed(std::size_t descriptors, const ServiceLimits& limits) {
  // The subtraction below is unsigned: without this check 200 descriptors would wrap to a huge
  // room count instead of giving 0.
  if (descriptors <= kSpareDescriptors) return 0;
  return (descriptors - kSpareDescriptors) / static_cast<std::size_t>(limits.matchRoomSize);
}

std::size_t FileLimit::Current() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  return limit.rlim_cur == RLIM_INFINITY ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(limit.rlim_cur);
}

std::string FileLimit::Raise(std::size_t needed) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return "cannot read the descriptor limit";
  const auto wanted = static_cast<rlim_t>(needed);
  if (limit.rlim_cur >= wanted) return {};
  // An unprivileged process cannot go past its hard limit, so a need above it still gets as much
  // as possible, and the shortfall is reported afterwards.
  limit.rlim_cur = std::min(wanted, limit.rlim_max);
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return "cannot raise the descriptor limit";
  if (limit.rlim_cur < wanted) {
    return "the system allows " + std::to_string(limit.rlim_cur) + " descriptors; a full service needs " +
           std::to_string(needed) + " (lower --max-rooms or raise the hard limit)";
  }
  return {};
}

}  // namespace server

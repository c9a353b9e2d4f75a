/*
 * Picks the profile directory from the first source that is set, without creating it; an
 * environment variable set to an empty text counts as unset.
 */
#include "platform/store/StorePath.hpp"

#include <cstdlib>

namespace platform {

std::filesystem::path StorePath::ProfileDirectory(const std::string& commandLineProfile) {
  if (!commandLineProfile.empty()) return commandLineProfile;
  if (const char* fromEnvironment = std::getenv(kProfileVariable); fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "breakshot";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "breakshot";
  }
  // With no HOME either, the profile lands in a hidden directory under the working directory.
  return std::filesystem::current_path() / ".breakshot";
}

}  // namespace platform

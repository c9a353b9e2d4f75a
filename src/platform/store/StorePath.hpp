#pragma once
// Where a profile's store file lives: --profile DIR, else $BREAKSHOT_PROFILE, else the XDG data
// directory ($XDG_DATA_HOME or ~/.local/share) under "breakshot".
#include <filesystem>
#include <string>

namespace platform {

class StorePath {
 public:
  static constexpr const char* kProfileVariable = "BREAKSHOT_PROFILE";
  static constexpr const char* kFileName = "store.sqlite";

  static std::filesystem::path ProfileDirectory(const std::string& commandLineProfile);
  static std::filesystem::path StoreFile(const std::string& commandLineProfile) {
    return ProfileDirectory(commandLineProfile) / kFileName;
  }
};

}  // namespace platform

#pragma once
// Whether a store file is broken, asked of SQLite's own full check on a read-only connection of
// its own: the one judgement that may send a file aside.
#include <filesystem>
#include <string>

namespace platform {

class StoreIntegrity {
 public:
  enum class Verdict { Sound, Broken, Unknown };

  static Verdict Check(const std::filesystem::path& file, const std::string& vfs);
};

}  // namespace platform

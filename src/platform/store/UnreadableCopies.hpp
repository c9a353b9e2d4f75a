#pragma once
// The copies of broken store files kept beside the profile: "store.sqlite.unreadable.1", ".2", …
// (with their "-wal" when there was one), numbered upwards so no incident overwrites another, the
// last five kept.
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

class UnreadableCopies {
 public:
  static constexpr int kKept = 5;

  // Moves the file (and its write-ahead log) to the next numbered copy and removes the copies
  // older than the last five. Empty when the file could not be moved.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);
  // The numbers of the copies present for this file, in no particular order.
  static std::vector<int> Numbers(const std::filesystem::path& file);

 private:
  static std::filesystem::path Numbered(const std::filesystem::path& file, int number, const char* suffix = "");
};

}  // namespace platform

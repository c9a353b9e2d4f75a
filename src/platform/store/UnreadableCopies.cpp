/*
 * Renames a broken store file to a numbered copy beside it and prunes old copies. The numbers come
 * from scanning the directory, so no counter is stored. A missing or unreadable directory simply
 * yields no numbers.
 */
#include "platform/store/UnreadableCopies.hpp"

#include <algorithm>
#include <string>
#include <system_error>

namespace platform {

namespace {
constexpr const char* kInfix = ".unreadable.";
// Nine digits at most is 999999999, which fits a 32-bit int, so std::stoi cannot overflow.
constexpr std::size_t kMostDigits = 9;

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}
}  // namespace

std::filesystem::path UnreadableCopies::Numbered(const std::filesystem::path& file, int number, const char* suffix) {
  return WithSuffix(file, (kInfix + std::to_string(number) + suffix).c_str());
}

std::vector<int> UnreadableCopies::Numbers(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + kInfix;
  std::vector<int> numbers;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > kMostDigits || digits.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    numbers.push_back(std::stoi(digits));
  }
  return numbers;
}

std::optional<std::filesystem::path> UnreadableCopies::MoveAside(const std::filesystem::path& file) {
  const std::vector<int> existing = Numbers(file);
  // One above the highest, not the first gap: copies 2 and 5 give 6.
  const int number = existing.empty() ? 1 : *std::max_element(existing.begin(), existing.end()) + 1;
  const std::filesystem::path copy = Numbered(file, number);
  std::error_code error;
  std::filesystem::rename(file, copy, error);
  // Only this rename decides success; errors in the later steps are ignored.
  if (error) return std::nullopt;
  // The log may hold committed values the broken file lacks: it goes with the copy.
  const std::filesystem::path wal = WithSuffix(file, "-wal");
  if (std::filesystem::exists(wal, error)) std::filesystem::rename(wal, Numbered(file, number, "-wal"), error);
  // The shared-memory file is only an index that SQLite rebuilds from the log, so it is not kept.
  std::filesystem::remove(WithSuffix(file, "-shm"), error);
  for (const int old : existing) {
    // For new copy 7 with five kept, numbers up to 2 are removed and 3 to 7 stay.
    if (old > number - kKept) continue;
    std::filesystem::remove(Numbered(file, old), error);
    std::filesystem::remove(Numbered(file, old, "-wal"), error);
  }
  return copy;
}

}  // namespace platform

/*
 * Runs SQLite's integrity_check on a separate read-only connection and reduces the outcome to a
 * verdict. Only a corruption code or a first row other than "ok" yields Broken; failures such as a
 * lock or a denied open stay Unknown.
 */
#include "platform/store/StoreIntegrity.hpp"

#include <sqlite3.h>

#include <string_view>

namespace platform {

namespace {
constexpr int kCheckBusyTimeoutMs = 1000;

bool SaysBroken(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }
}  // namespace

StoreIntegrity::Verdict StoreIntegrity::Check(const std::filesystem::path& file, const std::string& vfs) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, vfs.empty() ? nullptr : vfs.c_str());
  if (opened != SQLITE_OK) {
    // A failed open can still leave a handle to release; closing a null one does nothing.
    sqlite3_close_v2(db);
    return SaysBroken(opened) ? Verdict::Broken : Verdict::Unknown;
  }
  sqlite3_busy_timeout(db, kCheckBusyTimeoutMs);
  sqlite3_stmt* check = nullptr;
  int result = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  if (result == SQLITE_OK) result = sqlite3_step(check);
  Verdict verdict = SaysBroken(result) ? Verdict::Broken : Verdict::Unknown;
  if (result == SQLITE_ROW) {
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    // The first row is enough: it is "ok" for a sound file and a description of damage otherwise.
    verdict = first && std::string_view(first) == "ok" ? Verdict::Sound : Verdict::Broken;
  }
  sqlite3_finalize(check);
  sqlite3_close_v2(db);
  return verdict;
}

}  // namespace platform

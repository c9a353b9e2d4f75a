/*
 * Stores one result per seat in SQLite, keyed by the SHA-256 digest of the seat's token. The
 * constructor opens the database and creates the table; if either fails, db stays null and Record
 * and Find return at once. Record drops old rows and adds new ones in one transaction, while Find
 * checks a row's age itself, since old rows stay until the next Record.
 */
#include "platform/records/OutcomeFile.hpp"

#include <openssl/evp.h>

#include <array>

namespace platform {

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS seat_outcomes (digest BLOB PRIMARY KEY, result INTEGER NOT NULL, "
    "recorded REAL NOT NULL) WITHOUT ROWID";
constexpr std::size_t kDigestBytes = 32;
constexpr int kBusyTimeoutMs = 1000;

std::array<unsigned char, kDigestBytes> Digest(const std::string& token) {
  std::array<unsigned char, kDigestBytes> digest{};
  unsigned int length = 0;
  EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr);
  return digest;
}
}  // namespace

std::string OutcomeFile::DigestHex(const std::string& seatToken) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : Digest(seatToken)) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0xf];
  }
  return hex;
}

OutcomeFile::OutcomeFile(const std::filesystem::path& path, Log& log, double keepSeconds)
    : log(log), where(path.empty() ? std::string("memory") : path.string()), keepSeconds(keepSeconds) {
  sqlite3* opened = nullptr;
  const std::string name = path.empty() ? std::string(":memory:") : path.string();
  const int result = sqlite3_open_v2(name.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite can hand back a handle even when opening fails, so it is owned before the check: Fail
  // reads its message and the destructor closes it.
  owned.reset(opened);
  if (result != SQLITE_OK) {
    Fail("opening it");
    return;
  }
  db = opened;
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  for (const char* step : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
    if (Exec(step)) continue;
    // Without its table the file records nothing: every seat then reads as unknown.
    db = nullptr;
    return;
  }
}

OutcomeFile::~OutcomeFile() = default;

bool OutcomeFile::Exec(const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  return Fail(sql);
}

OutcomeFile::Statement OutcomeFile::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) Fail(sql);
  return Statement(statement);
}

// Reads the connection's latest error, so call it before any further SQLite call; it returns false
// for callers to pass on.
bool OutcomeFile::Fail(const char* during) {
  const std::string why = owned ? sqlite3_errmsg(owned.get()) : "out of memory";
  log.Error("outcome records " + where + ": " + why + " while " + during);
  return false;
}

bool OutcomeFile::Record(std::span<const SeatOutcome> seats, double unixSeconds) {
  // IMMEDIATE takes the write lock here, waiting up to kBusyTimeoutMs, rather than partway through
  // the inserts.
  if (!db || !Exec("BEGIN IMMEDIATE")) return false;
  // Expiry must run before the inserts: an outdated row with the same digest would make INSERT OR
  // IGNORE skip the new result.
  Statement expire = Prepare("DELETE FROM seat_outcomes WHERE recorded < ?1");
  Statement insert = Prepare("INSERT OR IGNORE INTO seat_outcomes (digest, result, recorded) VALUES (?1, ?2, ?3)");
  bool written = expire && insert;
  if (written) {
    sqlite3_bind_double(expire.get(), 1, unixSeconds - keepSeconds);
    written = sqlite3_step(expire.get()) == SQLITE_DONE;
  }
  for (const SeatOutcome& seat : seats) {
    if (!written) break;
    const auto digest = Digest(seat.seatToken);
    // A stepped statement must be reset before it can be bound again. An ignored duplicate still
    // ends in SQLITE_DONE, so it counts as success.
    sqlite3_reset(insert.get());
    sqlite3_bind_blob(insert.get(), 1, digest.data(), static_cast<int>(digest.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert.get(), 2, static_cast<int>(seat.result));
    sqlite3_bind_double(insert.get(), 3, unixSeconds);
    written = sqlite3_step(insert.get()) == SQLITE_DONE;
  }
  if (!written) Fail("recording an outcome");
  if (written && Exec("COMMIT")) return true;
  // Also reached when COMMIT fails; the result is ignored because SQLite may already have ended
  // the transaction.
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

std::optional<SettleResult> OutcomeFile::Find(const std::string& seatToken, double unixSeconds) {
  if (!db) return std::nullopt;
  Statement find = Prepare("SELECT result, recorded FROM seat_outcomes WHERE digest = ?1");
  if (!find) return std::nullopt;
  const auto digest = Digest(seatToken);
  sqlite3_bind_blob(find.get(), 1, digest.data(), static_cast<int>(digest.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(find.get()) != SQLITE_ROW) return std::nullopt;
  const int result = sqlite3_column_int(find.get(), 0);
  const double recorded = sqlite3_column_double(find.get(), 1);
  // The range check keeps the cast to a known result. With a day kept, a row from 100000 is still
  // found at 186400 but not at 186401, the same edge the DELETE uses.
  if (result < 0 || result >= kSettleResultCount || recorded < unixSeconds - keepSeconds) return std::nullopt;
  return static_cast<SettleResult>(result);
}

// 32 + 1 + 8 = 41 bytes of column data, without SQLite's own overhead.
std::size_t OutcomeFile::RowBytes() { return kDigestBytes + 1 + sizeof(double); }

}  // namespace platform

/*
 * Serves the game's values from an SQLite table while keeping them usable in memory when the file
 * fails. A write goes into `held` first and leaves it only once a transaction has committed; a
 * read tries to flush `held`, then looks there, in the file, and last in `known`. EnsureOpen,
 * Open, Configure and Judge together decide whether the file is ready, to be retried later or
 * broken. NoteFailure and NoteRecovery keep the shared retry clock, which unforced calls respect
 * and the constructor, destructor, Suspend and Resume bypass.
 */
#include "platform/store/SqliteStore.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

#include "platform/core/Log.hpp"
#include "platform/store/StoreIntegrity.hpp"
#include "platform/store/UnreadableCopies.hpp"

namespace platform {

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, tvalue TEXT)";

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
  return Statement(raw);
}

// The length is passed because a string_view need not end in a null, and SQLITE_TRANSIENT makes
// SQLite copy the bytes, so the caller's text may go away before the step.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A file URI for SQLite: the characters that would end or escape the path are percent-encoded.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr const char* kHex = "0123456789ABCDEF";
      // Two hex digits, high half first: '#' is 0x23, so "a#b" becomes "file:a%23b?immutable=1".
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Passes the step's result through after making the statement reusable. Without the reset, a
// SELECT stopped on its row would keep its read transaction open.
int Finish(sqlite3_stmt* s, int result) {
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return result;
}

// Failures that say nothing about the file's contents: waiting, or freeing room, mends them.
bool IsTransient(int code) {
  // The low byte is the primary code, so extended codes count too: SQLITE_BUSY_SNAPSHOT is 517,
  // and 517 & 0xff is 5, SQLITE_BUSY.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_PERM:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
      return true;
    default:
      return false;
  }
}
}  // namespace

struct SqliteStore::Statements {
  Statement get, setInt, setText, clear;
};

// A failure to create the directory or open the file does not throw here: the open logs it, and
// the store starts out holding its writes in memory.
SqliteStore::SqliteStore(std::filesystem::path storeFile, Log& log, SqliteStoreSettings storeSettings)
    : file(std::move(storeFile)), log(log), settings(std::move(storeSettings)) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  EnsureOpen(true);
}

SqliteStore::~SqliteStore() {
  WriteHeld(true);
  Close();
}

// Tries a writable open, then a read-only one if the failure looks like a read-only medium, then a
// fresh file if the old one was judged broken and could be moved aside. Unless forced, it does
// nothing until the retry time has come.
bool SqliteStore::EnsureOpen(bool force) {
  if (db) return true;
  if (!force && !RetryDue()) return false;
  Outcome outcome = Open(Medium::Writable);
  if (outcome == Outcome::Transient && MayBeReadOnlyMedium(problemCode)) outcome = Open(Medium::ReadOnly);
  if (outcome == Outcome::Broken && MoveAside()) outcome = Open(Medium::Writable);
  if (outcome != Outcome::Ready) {
    NoteFailure(problem);
    return false;
  }
  // Only the first successful open does this; after that, the values held win over the file's. The
  // reads it makes come back into EnsureOpen, which returns at once because db is already set.
  if (!everOpened) KeepTheFileOverValuesWrittenBlind();
  everOpened = true;
  return true;
}

bool SqliteStore::MayBeReadOnlyMedium(int code) const {
  std::error_code ignored;
  const int primary = code & 0xff;
  // SQLITE_CANTOPEN is also what a missing file or directory gives, so the file must exist for a
  // read-only try to make sense.
  return (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM) &&
         std::filesystem::exists(file, ignored);
}

SqliteStore::Outcome SqliteStore::Open(Medium medium) {
  const char* vfs = settings.vfs.empty() ? nullptr : settings.vfs.c_str();
  // Where the write-ahead log cannot be made beside it, a file is read as it stands ("immutable").
  const int opened =
      medium == Medium::Writable
          ? sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs)
          : sqlite3_open_v2(ImmutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
  const Outcome outcome = opened == SQLITE_OK ? Configure() : Judge(opened, "opening it");
  // SQLite usually hands out a handle even when opening fails, so it has to be closed here; it
  // also keeps a non-null db meaning "configured and checked".
  if (outcome != Outcome::Ready) Close();
  return outcome;
}

SqliteStore::Outcome SqliteStore::Configure() {
  sqlite3_busy_timeout(db, BusyTimeoutMs());
  // Asked of SQLite rather than taken from the medium, because a read-write open of a
  // write-protected file can succeed as read-only.
  readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (!readOnly) {
    for (const char* step : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
      if (const int result = sqlite3_exec(db, step, nullptr, nullptr, nullptr); result != SQLITE_OK) {
        return Judge(result, step);
      }
    }
  }
  // Prepared after the schema step, since preparing fails while the kv table does not exist. Each
  // insert sets the other value column to NULL, which is how ReadFromFile tells an integer from a
  // text.
  statements = std::make_unique<Statements>();
  statements->get = Prepare(db, "SELECT ivalue, tvalue FROM kv WHERE key = ?1");
  statements->setInt = Prepare(db, "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, ?2, NULL)");
  statements->setText = Prepare(db, "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, NULL, ?2)");
  statements->clear = Prepare(db, "DELETE FROM kv");
  if (!statements->get || !statements->setInt || !statements->setText || !statements->clear) {
    return Judge(sqlite3_errcode(db), "reading its table");
  }
  if (const int checked = QuickCheck(); checked != SQLITE_OK) return Judge(checked, "checking it");
  if (readOnly) {
    log.Warning("store " + file.string() + " is read-only: it is read as it stands, nothing new can be saved");
  }
  return Outcome::Ready;
}

int SqliteStore::QuickCheck() {
  Statement check = Prepare(db, "PRAGMA quick_check");
  if (!check) return sqlite3_errcode(db);
  const int result = sqlite3_step(check.get());
  if (result != SQLITE_ROW) return result;
  const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  // A sound file gives the single row "ok"; any other first row describes damage and is turned
  // into SQLITE_CORRUPT, which Judge does not take as transient.
  return first && std::string_view(first) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

// Records the code and message for EnsureOpen, then sorts the failure. Only a Broken verdict from
// the full check returns Broken; an Unknown one counts as transient, so a file is never moved
// aside on doubt.
SqliteStore::Outcome SqliteStore::Judge(int code, const char* during) {
  problemCode = code;
  const std::string why = std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + " while " + during;
  problem = "store " + file.string() + " cannot be used for now (" + why + "); it is kept and tried again";
  if (IsTransient(code)) return Outcome::Transient;
  // The message was copied into `why` first, because it belongs to the handle given up here.
  Close();
  switch (StoreIntegrity::Check(file, settings.vfs)) {
    case StoreIntegrity::Verdict::Broken:
      return Outcome::Broken;
    case StoreIntegrity::Verdict::Sound:
      problem = "store " + file.string() + " failed (" + why +
                ") but integrity_check finds it sound; it is kept and tried again";
      return Outcome::Transient;
    case StoreIntegrity::Verdict::Unknown:
      break;
  }
  return Outcome::Transient;
}

void SqliteStore::Close() {
  // Statements are finalized before their connection closes; otherwise sqlite3_close_v2 would keep
  // it alive until they were. Calling Close again is harmless, and `held` and `known` survive it.
  statements.reset();
  if (db) sqlite3_close_v2(db);
  db = nullptr;
  readOnly = false;
}

bool SqliteStore::MoveAside() {
  Close();
  const auto copy = UnreadableCopies::MoveAside(file);
  if (!copy) {
    problem = "store " + file.string() + " is broken but could not be moved aside; it is left as it is";
    return false;
  }
  log.Error("store " + file.string() + " was moved aside to " + copy->string() +
            " because integrity_check finds it broken; starting a fresh store");
  return true;
}

void SqliteStore::KeepTheFileOverValuesWrittenBlind() {
  // With an erase pending, the file's values are due to go anyway, so those written after it
  // stand.
  if (eraseHeld) return;
  std::size_t dropped = 0;
  for (auto it = held.begin(); it != held.end();) {
    bool failed = false;
    // If 5 is held for a key and the file has 120, the 5 is dropped and 120 is read from then on.
    // A key the file lacks, or a read that fails, keeps its held value.
    if (ReadFromFile(it->first, failed).has_value()) {
      it = held.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  if (dropped > 0) {
    log.Warning("store " + file.string() + " opened at last; " + std::to_string(dropped) +
                " values written before it could be read were dropped for the ones it holds");
  }
}

int SqliteStore::BusyTimeoutMs() const {
  // With the default settings this is 3000 ms at first and 50 ms while failing; a configured
  // timeout below 50 stays as it is.
  return failing ? std::min(settings.busyTimeoutMs, kRetryBusyTimeoutMs) : settings.busyTimeoutMs;
}

// The default nextAttempt is the clock's epoch, so a store that has not failed is due at once.
bool SqliteStore::RetryDue() const { return std::chrono::steady_clock::now() >= nextAttempt; }

// Every failure pushes the next try back by the retry interval, but only the first of a run is
// logged, so repeated retries do not fill the log.
void SqliteStore::NoteFailure(const std::string& what) {
  nextAttempt = std::chrono::steady_clock::now() + settings.retryInterval;
  if (!failing) log.Error(what);
  failing = true;
}

void SqliteStore::NoteRecovery() {
  if (failing) log.Info("store " + file.string() + " works again; everything held is saved");
  failing = false;
  nextAttempt = {};
}

// Flushes what is held, then answers from the newest source: held values, a pending erase, the
// file, and `known` only when the file could not be read.
std::optional<SqliteStore::Value> SqliteStore::Lookup(std::string_view key) {
  WriteHeld(false);
  if (const auto it = held.find(key); it != held.end()) return it->second;
  // The file may still contain the key, but the pending erase has already removed it as far as
  // callers are concerned.
  if (eraseHeld) return std::nullopt;
  bool failed = false;
  std::optional<Value> value = ReadFromFile(key, failed);
  if (failed) {
    const auto it = known.find(key);
    return it == known.end() ? std::nullopt : std::optional<Value>(it->second);
  }
  if (value) {
    known.insert_or_assign(std::string(key), *value);
  } else if (const auto it = known.find(key); it != known.end()) {
    // The file was read and lacks the key, so the remembered value is forgotten; a later failed
    // read would otherwise bring it back.
    known.erase(it);
  }
  // A good read proves recovery only when nothing waits to be written and the file is writable;
  // otherwise SaveFailing() would turn false too early.
  if (held.empty() && !readOnly) NoteRecovery();
  return value;
}

// An empty result means "absent" only when `failed` is false; callers must check it before
// trusting the absence.
std::optional<SqliteStore::Value> SqliteStore::ReadFromFile(std::string_view key, bool& failed) {
  // A file that would not be read is left alone until the next try, so the frames that read the
  // balance meanwhile do not each wait on it.
  failed = (readsFailing && !RetryDue()) || !EnsureOpen(false);
  if (failed) return std::nullopt;
  sqlite3_busy_timeout(db, BusyTimeoutMs());
  sqlite3_stmt* s = statements->get.get();
  BindText(s, 1, key);
  const int result = sqlite3_step(s);
  std::optional<Value> value;
  if (result == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER) {
    value = static_cast<std::int32_t>(sqlite3_column_int64(s, 0));
  } else if (result == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    // The byte count keeps texts that contain null characters whole. A row with both columns NULL
    // reads as "".
    value = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1))) : std::string();
  }
  readsFailing = result != SQLITE_ROW && result != SQLITE_DONE;
  if (readsFailing) {
    failed = true;
    NoteFailure("store " + file.string() + " could not be read (" + sqlite3_errmsg(db) +
                "); the values last seen are used");
  }
  Finish(s, result);
  return value;
}

void SqliteStore::Hold(std::string_view key, Value value) {
  // Stored before the write is tried, so a failure loses nothing. A second write to the same key
  // replaces the first, and only the last one reaches the file.
  held.insert_or_assign(std::string(key), std::move(value));
  WriteHeld(false);
}

// Returns true when nothing is left to write. `force` skips the retry wait both here and in
// EnsureOpen.
bool SqliteStore::WriteHeld(bool force) {
  if (held.empty() && !eraseHeld) return true;
  if (!force && !RetryDue()) return false;
  if (!EnsureOpen(force)) return false;
  sqlite3_busy_timeout(db, BusyTimeoutMs());
  if (readOnly) {
    NoteFailure("store " + file.string() + " is read-only: the values written are held in memory only");
    return false;
  }
  if (!WriteHeldInOneTransaction()) {
    NoteFailure("store " + file.string() + " could not save (" + sqlite3_errmsg(db) +
                "); the values are held in memory and written again");
    return false;
  }
  // Mirrors in `known` what the file now contains: emptied first if an erase was committed, then
  // given the values written. `held` is cleared only here, after the commit.
  if (eraseHeld) known.clear();
  for (auto& [key, value] : held) known.insert_or_assign(key, std::move(value));
  held.clear();
  eraseHeld = false;
  NoteRecovery();
  return true;
}

// All or nothing: the first failing step ends the loop and skips COMMIT, so with a=1 and b=2 held
// and b failing, neither is saved and both stay held.
bool SqliteStore::WriteHeldInOneTransaction() {
  // IMMEDIATE takes the write lock at the start, so a competing writer shows up here rather than
  // partway through the changes.
  bool written = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  // The erase must run before the inserts, or it would delete values written after DeleteAll.
  if (written && eraseHeld)
    written = Finish(statements->clear.get(), sqlite3_step(statements->clear.get())) == SQLITE_DONE;
  for (auto it = held.begin(); written && it != held.end(); ++it) {
    const bool isInt = std::holds_alternative<std::int32_t>(it->second);
    sqlite3_stmt* s = isInt ? statements->setInt.get() : statements->setText.get();
    BindText(s, 1, it->first);
    if (isInt) {
      sqlite3_bind_int64(s, 2, std::get<std::int32_t>(it->second));
    } else {
      BindText(s, 2, std::get<std::string>(it->second));
    }
    written = Finish(s, sqlite3_step(s)) == SQLITE_DONE;
  }
  written = written && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // Some failures end the transaction by themselves; only an open one is rolled back.
  if (!written && sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return written;
}

std::int32_t SqliteStore::GetInt(std::string_view key) {
  const std::optional<Value> value = Lookup(key);
  const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
  return number ? *number : 0;
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) { Hold(key, value); }

std::string SqliteStore::GetString(std::string_view key) {
  const std::optional<Value> value = Lookup(key);
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? *text : std::string();
}

void SqliteStore::SetString(std::string_view key, std::string_view value) { Hold(key, std::string(value)); }

bool SqliteStore::HasKey(std::string_view key) { return Lookup(key).has_value(); }

// Writes still held predate the erase and are dropped with it, and `known` is emptied so that a
// failed read cannot serve an erased value.
void SqliteStore::DeleteAll() {
  held.clear();
  known.clear();
  eraseHeld = true;
  WriteHeld(false);
}

void SqliteStore::Suspend() {
  WriteHeld(true);
  if (!held.empty() || eraseHeld) log.Error("store " + file.string() + " goes to the background with unsaved values");
  // Closes even if saving failed; the held values stay in memory for the next use that reopens the
  // file.
  Close();
}

void SqliteStore::Resume() {
  // Needed on its own, because WriteHeld returns without opening the file when nothing is held.
  EnsureOpen(true);
  WriteHeld(true);
}

}  // namespace platform

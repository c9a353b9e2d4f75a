/*
 * Opens, checks, reads and writes a key-value table through SQLite. Open connects, then Configure
 * sets up the connection, prepares the statements and runs a quick check; a failure there goes to
 * Judge, which records the problem and sorts it into Transient or Broken. Only Broken makes
 * OpenForWriting move the file aside and open once more. ReadAll and Write need the statements
 * Open leaves behind and fail while db is null. The code of the last failure also decides whether
 * ReadAsItStands may try an immutable connection.
 */
#include "platform/store/StoreFile.hpp"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "platform/store/StoreIntegrity.hpp"
#include "platform/store/UnreadableCopies.hpp"

namespace platform {

namespace {
// A row keeps its value in ivalue or tvalue and leaves the other NULL; ReadAll tells the two apart
// by the type of ivalue.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, ivalue INTEGER, tvalue TEXT)";

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Null when the SQL does not compile against the open database, so callers test the result before
// stepping it.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
  return Statement(raw);
}

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view need not outlive it;
  // the explicit length means it needs no terminator.
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  // The text is fetched before its length, because fetching may convert the value and the byte
  // count must be that of the converted text. NULL becomes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// A file URI for SQLite: the characters that would end or escape the path are percent-encoded.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      // One byte becomes two hex digits: '#' is 0x23 and gives "%23". '%' is escaped too, or a
      // file name containing "%20" would be read as one with a space.
      constexpr const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Readies a kept statement for its next use and passes the step's result through. A statement left
// unreset could stay active and hold its transaction open.
int Finish(sqlite3_stmt* s, int result) {
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return result;
}

// Failures that say nothing about the file's contents: waiting, or freeing room, mends them.
bool IsTransient(int code) {
  // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff
  // is 10, SQLITE_IOERR.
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

struct StoreFile::Statements {
  Statement getAll, setInt, setText, clear;
};

StoreFile::StoreFile(std::filesystem::path storeFile, SqliteStoreSettings storeSettings)
    : file(std::move(storeFile)), settings(std::move(storeSettings)) {}

StoreFile::~StoreFile() { Close(); }

bool StoreFile::OpenForWriting(int busyTimeoutMs) {
  // An open connection keeps the timeout it was opened with; the argument is not applied to it.
  if (db) return true;
  Outcome outcome = Open(Medium::Writable, busyTimeoutMs);
  // There is one second try at most. Once the broken file is moved, its path is free and the
  // create flag makes a new file there. If the move fails, the outcome stays Broken and the result
  // is false.
  if (outcome == Outcome::Broken && MoveAside()) outcome = Open(Medium::Writable, busyTimeoutMs);
  return outcome == Outcome::Ready;
}

std::optional<StoreValues> StoreFile::ReadAll() {
  if (!db) return std::nullopt;
  sqlite3_stmt* s = statements->getAll.get();
  StoreValues values;
  int result = SQLITE_ROW;
  while ((result = sqlite3_step(s)) == SQLITE_ROW) {
    StoreValue value = sqlite3_column_type(s, 1) == SQLITE_INTEGER
                           ? StoreValue(static_cast<std::int32_t>(sqlite3_column_int64(s, 1)))
                           : StoreValue(ColumnText(s, 2));
    values.insert_or_assign(ColumnText(s, 0), std::move(value));
  }
  // This must come before Judge and Close, which may free the statement.
  Finish(s, result);
  // Only SQLITE_DONE proves that the last row was reached; after any other result the rows
  // gathered so far are dropped rather than passed off as the whole store.
  if (result == SQLITE_DONE) return values;
  Judge(result, "reading it");
  Close();
  return std::nullopt;
}

std::optional<StoreValues> StoreFile::ReadAsItStands() {
  if (db || !MayBeReadAsItStands()) return std::nullopt;
  // The reason it cannot be written is the one worth telling, not how reading went.
  const std::string why = problem;
  // Opening and reading can both overwrite the problem through Judge, so the text and its code are
  // saved together and put back afterwards.
  const int whyCode = problemCode;
  std::optional<StoreValues> values;
  if (Open(Medium::AsItStands, settings.busyTimeoutMs) == Outcome::Ready) values = ReadAll();
  // Closed even after a good read: were this connection left in db, OpenForWriting would take it
  // for a writable one and return true.
  Close();
  problem = why;
  problemCode = whyCode;
  if (values) {
    Note(LogLevel::Warning, "store " + file.string() +
                                " is read-only for now: its values are read as they stand, and nothing new is saved "
                                "until it can be written");
  }
  return values;
}

// Busy and locked are not in the list: another connection may be changing the file then, and an
// immutable read takes no locks. A missing file has nothing to read.
bool StoreFile::MayBeReadAsItStands() const {
  std::error_code ignored;
  switch (problemCode & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
      return std::filesystem::exists(file, ignored);
    default:
      return false;
  }
}

bool StoreFile::Write(const StoreBatch& batch) { return db && WriteInOneTransaction(batch); }

StoreFile::Outcome StoreFile::Open(Medium medium, int busyTimeoutMs) {
  const char* vfs = settings.vfs.empty() ? nullptr : settings.vfs.c_str();
  // Where the write-ahead log cannot be made beside it, a file is read as it stands ("immutable").
  const int opened =
      medium == Medium::Writable
          ? sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs)
          : sqlite3_open_v2(ImmutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
  const Outcome outcome = opened == SQLITE_OK ? Configure(medium, busyTimeoutMs) : Judge(opened, "opening it");
  // SQLite usually hands back a connection even when opening fails. Judge takes the error message
  // from it, and it must still be closed.
  if (outcome != Outcome::Ready) Close();
  return outcome;
}

StoreFile::Outcome StoreFile::Configure(Medium medium, int busyTimeoutMs) {
  sqlite3_busy_timeout(db, busyTimeoutMs);
  if (medium == Medium::Writable) {
    // SQLite may open a file read-only although writing was asked for, and report success.
    // Treating that as SQLITE_READONLY makes it a transient failure that ReadAsItStands accepts.
    if (sqlite3_db_readonly(db, "main") == 1) return Judge(SQLITE_READONLY, "opening it for writing");
    // The first failing step ends the setup, and its own text goes into the problem message.
    for (const char* step : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
      if (const int result = sqlite3_exec(db, step, nullptr, nullptr, nullptr); result != SQLITE_OK) {
        return Judge(result, step);
      }
    }
  }
  statements = std::make_unique<Statements>();
  statements->getAll = Prepare(db, "SELECT key, ivalue, tvalue FROM kv");
  statements->setInt = Prepare(db, "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, ?2, NULL)");
  statements->setText = Prepare(db, "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, NULL, ?2)");
  statements->clear = Prepare(db, "DELETE FROM kv");
  const bool writable = statements->setInt && statements->setText && statements->clear;
  // A connection for reading as it stands needs only getAll; a writable one needs all four
  // statements.
  if (!statements->getAll || (medium == Medium::Writable && !writable)) {
    return Judge(sqlite3_errcode(db), "reading its table");
  }
  if (const int checked = QuickCheck(); checked != SQLITE_OK) return Judge(checked, "checking it");
  return Outcome::Ready;
}

int StoreFile::QuickCheck() {
  Statement check = Prepare(db, "PRAGMA quick_check");
  if (!check) return sqlite3_errcode(db);
  const int result = sqlite3_step(check.get());
  if (result != SQLITE_ROW) return result;
  const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  // A file that passes gives the single row "ok"; otherwise the rows describe faults, so the first
  // row settles it. SQLITE_CORRUPT is not transient, so Judge goes on to the full check.
  return first && std::string_view(first) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

// Turns a failure code into an outcome and leaves the reason in problem. A transient code is
// believed at once; any other code needs the integrity check's verdict before the file counts as
// broken.
StoreFile::Outcome StoreFile::Judge(int code, const char* during) {
  problemCode = code;
  // The message belongs to the connection, so it is copied here, before Close. Without a
  // connection, the code's general text serves.
  const std::string why = std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + " while " + during;
  problem = "store " + file.string() + " cannot be used for now (" + why + "); it is kept and tried again";
  if (IsTransient(code)) return Outcome::Transient;
  Close();
  switch (StoreIntegrity::Check(file, settings.vfs)) {
    case StoreIntegrity::Verdict::Broken:
      return Outcome::Broken;
    case StoreIntegrity::Verdict::Sound:
      problem = "store " + file.string() + " failed (" + why +
                ") but integrity_check finds it sound; it is kept and tried again";
      return Outcome::Transient;
    case StoreIntegrity::Verdict::Unknown:
      // An unknown verdict proves nothing against the file, so it is kept and the failure counts
      // as transient.
      break;
  }
  return Outcome::Transient;
}

void StoreFile::Close() {
  // Statements are finalized before their connection is closed; otherwise sqlite3_close_v2 would
  // keep the connection alive until the last one went. Closing twice does no harm.
  statements.reset();
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

bool StoreFile::MoveAside() {
  Close();
  const auto copy = UnreadableCopies::MoveAside(file);
  if (!copy) {
    problem = "store " + file.string() + " is broken but could not be moved aside; it is left as it is";
    return false;
  }
  Note(LogLevel::Error, "store " + file.string() + " was moved aside to " + copy->string() +
                            " because integrity_check finds it broken; starting a fresh store");
  return true;
}

bool StoreFile::WriteInOneTransaction(const StoreBatch& batch) {
  // IMMEDIATE takes the write lock at the start, so another writer shows up here and not midway
  // through the batch. From here on, the first failure turns written false and skips the remaining
  // steps.
  bool written = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  // The erase runs before the inserts, or it would delete the batch's own values.
  if (written && batch.eraseFirst)
    written = Finish(statements->clear.get(), sqlite3_step(statements->clear.get())) == SQLITE_DONE;
  for (auto it = batch.values.begin(); written && it != batch.values.end(); ++it) {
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
  if (written) return true;
  // The code and message are read before the rollback, which would replace them with its own
  // result.
  problemCode = sqlite3_extended_errcode(db);
  problem = "store " + file.string() + " could not save (" + sqlite3_errmsg(db) +
            "); the values are held in memory and written again";
  // Some failures end the transaction by themselves; only an open one is rolled back.
  if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

void StoreFile::Note(LogLevel level, std::string text) { notes.push_back({level, std::move(text)}); }

// The exchange leaves the list empty, so each note is handed over once.
std::vector<LogLine> StoreFile::TakeNotes() { return std::exchange(notes, {}); }

}  // namespace platform
